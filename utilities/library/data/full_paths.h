#pragma once
// Full paths taken apart with the helper library's GetFullPath, and small path text routines.
// Failures of the platform or the helper library reach the caller.
#include <QString>
#include <cstdint>

namespace utilities {

QString strFullPath(const QString& strPath);
// The folder with its trailing backslash.
QString strFullDirof(const QString& strPath);
QString strFullNameof(const QString& strPath);
// From the extension's dot to the end, or empty text.
QString strFullExtof(const QString& strPath);
QString strFullBaseof(const QString& strPath);

QString strAddBackslash(const QString& strText);
// The position of the extension's dot; length + 1 when the last path element has none; 0 for
// a bare name without dot or backslash.
std::int16_t intExtPos(const QString& strText);

}  // namespace utilities
