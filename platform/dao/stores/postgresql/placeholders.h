#pragma once
// The engine writes its statements with "?" for each value; the server numbers them ($1, $2 ...).
// A "?" inside a string literal, a quoted identifier or a comment is text, not a value.
#include <QString>

namespace platform::dao::postgresql {

struct NumberedStatement {
    QString sql;
    int parameters = 0;
};

NumberedStatement numberPlaceholders(const QString& sql);

}  // namespace platform::dao::postgresql
