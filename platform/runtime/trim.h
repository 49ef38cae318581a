#pragma once
// Trim: leading and trailing blanks removed. A blank is the space character only; tabs, line
// ends and other white space are part of the text and stay, unlike QString::trimmed().
#include <QString>

namespace platform {

QString Trim(const QString& text);

}  // namespace platform
