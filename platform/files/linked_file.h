#pragma once
// The file a path names once its symbolic links are followed. Locks and replacements work on
// that file, so every path to one file meets the same claims and a link stays a link.
#include <QString>

namespace platform::files {

// The canonical path of the file hostPath names; for a link to a file not there yet, where that
// file is to be; for any other missing file, hostPath made absolute.
QString linkedFile(const QString& hostPath);

}  // namespace platform::files
