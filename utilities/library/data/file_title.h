#pragma once
// The title the platform shows for a file.
#include <QString>

namespace utilities {

// Empty text when the platform gives no title (the path names no file).
QString strFileTitle(const QString& strPath);

}  // namespace utilities
