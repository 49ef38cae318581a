#include "platform/dao/stores/postgresql/placeholders.h"

namespace platform::dao::postgresql {

namespace {

// The position just past the text that begins at `from` and ends with `close`; a doubled
// close inside it ('it''s', "a""b") is part of the text.
qsizetype pastQuoted(const QString& sql, qsizetype from, QChar close) {
    qsizetype i = from + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            if (i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

// Block comments nest on this server.
qsizetype pastBlockComment(const QString& sql, qsizetype from) {
    int depth = 0;
    qsizetype i = from;
    while (i + 1 < sql.size()) {
        if (sql[i] == '/' && sql[i + 1] == '*') {
            ++depth;
            i += 2;
        } else if (sql[i] == '*' && sql[i + 1] == '/') {
            i += 2;
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return sql.size();
}

// Where the text of a literal, a quoted name or a comment starting at i ends; i itself when
// nothing of the kind starts there.
qsizetype pastText(const QString& sql, qsizetype i) {
    const QChar c = sql[i];
    const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
    if (c == '\'' || c == '"')
        return pastQuoted(sql, i, c);
    if (c == '-' && next == '-') {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? sql.size() : end;
    }
    if (c == '/' && next == '*')
        return pastBlockComment(sql, i);
    return i;
}

}  // namespace

NumberedStatement numberPlaceholders(const QString& sql) {
    NumberedStatement out;
    out.sql.reserve(sql.size() + 8);
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype end = pastText(sql, i);
        if (end > i) {
            out.sql += QStringView(sql).mid(i, end - i);
            out.words += QLatin1Char(' ');
            i = end;
        } else if (sql[i] == '?') {
            out.sql += QLatin1Char('$') + QString::number(++out.parameters);
            ++i;
        } else {
            out.words += sql[i];
            out.sql += sql[i++];
        }
    }
    return out;
}

}  // namespace platform::dao::postgresql
