#pragma once
// Splitting Windows paths (backslash separated) as text, the file check, and centring windows.
#include <QString>

#include "platform/runtime/boolean.h"

class QWidget;

namespace utilities {

platform::Boolean blnFileExists(const QString& path, platform::Boolean silent);
QString strPathof(const QString& path);
QString strNameof(const QString& path);
QString strBaseof(const QString& path);
void FormCenter(QWidget* window);

}  // namespace utilities
