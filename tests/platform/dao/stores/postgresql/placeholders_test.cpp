// The engine's "?" marks become the server's numbered parameters, and only where they stand
// for a value: never inside a literal, a quoted name or a comment.
#include "platform/dao/stores/postgresql/placeholders.h"

#include <gtest/gtest.h>

using platform::dao::postgresql::numberPlaceholders;

TEST(Placeholders, OnlyMarksOutsideTextAreNumbered) {
    struct Case {
        const char* why;
        const char* sql;
        const char* numbered;
        int parameters;
    };
    const Case cases[] = {
        {"values in order", "INSERT INTO \"t\" (\"a\",\"b\") VALUES (?,?)",
         "INSERT INTO \"t\" (\"a\",\"b\") VALUES ($1,$2)", 2},
        {"a literal", "SELECT '?', ? FROM t", "SELECT '?', $1 FROM t", 1},
        {"a doubled quote inside a literal", "SELECT 'it''s ?' = ?",
         "SELECT 'it''s ?' = $1", 1},
        {"a quoted name", "SELECT \"wh?at\" FROM \"a\"\"?\" WHERE x=?",
         "SELECT \"wh?at\" FROM \"a\"\"?\" WHERE x=$1", 1},
        {"a line comment", "SELECT ? -- why?\n, ?", "SELECT $1 -- why?\n, $2", 2},
        {"a nested block comment", "SELECT /* a /* ? */ ? */ ?", "SELECT /* a /* ? */ ? */ $1",
         1},
        {"an unfinished literal keeps the rest", "SELECT ? 'oops ?", "SELECT $1 'oops ?", 1},
        {"more than nine", "VALUES (?,?,?,?,?,?,?,?,?,?)",
         "VALUES ($1,$2,$3,$4,$5,$6,$7,$8,$9,$10)", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto out = numberPlaceholders(QString::fromUtf8(c.sql));
        EXPECT_EQ(out.sql.toStdString(), c.numbered);
        EXPECT_EQ(out.parameters, c.parameters);
    }
}

// Keywords are looked for only where they are words of the statement.
TEST(Placeholders, WordsLeaveOutLiteralsNamesAndComments) {
    const auto out = numberPlaceholders(QStringLiteral(
        "INSERT INTO \"x RETURNING\" (\"returning\") VALUES ('RETURNING', ?) -- RETURNING\n"));
    EXPECT_FALSE(out.words.contains(QStringLiteral("RETURNING"), Qt::CaseInsensitive))
        << out.words.toStdString();
    EXPECT_TRUE(out.words.startsWith(QStringLiteral("INSERT INTO ")));
    EXPECT_TRUE(out.words.contains(QStringLiteral("VALUES (")));
}
