#pragma once
// The file a path names once its symbolic links are followed. Locks and replacements work on
// that file, so every path to one file meets the same claims and a link stays a link.
#include <QString>

namespace platform::files {

// The canonical path of the file hostPath names; for a link to a file not there yet, where that
// file is to be; for any other missing file, hostPath made absolute.
QString linkedFile(const QString& hostPath);

// The same for a file about to be written (copied over, replaced). In a folder others may write
// to, anyone can put a link where a back-up or a database is to be written and so make this
// user overwrite a file of the link's choosing; a link is therefore followed only when it
// belongs to this user or to root, each link of a chain alike. Any other link is refused
// with 70 before anything is written.
QString linkedFileToWrite(const QString& hostPath);

}  // namespace platform::files
