#pragma once
// The engine writes its statements with "?" for each value; the server numbers them ($1, $2 ...).
// A "?" inside a string literal, a quoted identifier or a comment is text, not a value; so is a
// keyword there.
#include <QString>

namespace platform::dao::postgresql {

struct NumberedStatement {
    QString sql;
    int parameters = 0;
    // The statement's words outside any literal, quoted identifier or comment, to look for
    // keywords in.
    QString words;
};

NumberedStatement numberPlaceholders(const QString& sql);

}  // namespace platform::dao::postgresql
