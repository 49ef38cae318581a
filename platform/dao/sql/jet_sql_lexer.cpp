/*
 * Splits Jet-style SQL text into tokens in one left-to-right scan and drops whitespace. Bracketed
 * names become Name tokens; quoted text and #dates# carry their decoded value; numbers carry an
 * integer or double value and their text; runs of letters, underscores and non-ASCII characters
 * become Words; a fixed set of punctuation, with four two-character operators, becomes Punct. Any
 * other character is a syntax error. The list always ends with a default Token, which the readers
 * treat as End.
 */
#include "platform/dao/sql/jet_sql_lexer.h"

#include <QDate>
#include <QDateTime>

#include "platform/dao/engine_errors.h"

namespace platform::dao {

namespace {

// Any code unit above 127 starts a word, whether or not it is a letter.
bool wordStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() > 127;
}
bool wordPart(QChar c) {
    // Digits and $ may follow the first character, so Left$ is one word.
    return wordStart(c) || c.isDigit() || c == QLatin1Char('$');
}

// A #date# literal as its day number: month/day/year as the engine's SQL writes it, or ISO form.
QVariant dateLiteral(const QString& text) {
    const QString t = text.trimmed();
    // Day numbers count from 1899-12-30, with the time as a fraction: #1/1/1900# is 2.0 and
    // #12/30/1899 12:00:00# is 0.5. The formats are tried in order, and the first that parses
    // wins.
    const QDate epoch(1899, 12, 30);
    for (const auto* f : {"M/d/yyyy", "M/d/yyyy H:m:s", "M/d/yyyy H:m", "yyyy-MM-dd",
                          "yyyy-MM-dd H:m:s", "yyyy-MM-dd H:m"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid()) {
            return QVariant(static_cast<double>(epoch.daysTo(dt.date())) +
                            dt.time().msecsSinceStartOfDay() / 86400000.0);
        }
    }
    raiseEngine(eng::SyntaxError, QStringLiteral("bad date #%1#").arg(text));
}

}  // namespace

bool Token::is(const char* word) const {
    // Only Word and Punct tokens match, without regard to case, so a bracketed [Select] never
    // reads as a keyword.
    return (kind == Word || kind == Punct) &&
           text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

std::vector<Token> tokenizeJetSql(const QString& sql) {
    std::vector<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto fail = [&](const QString& why) { raiseEngine(eng::SyntaxError, why); };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token tok;
        if (c == QLatin1Char('[')) {
            // The text up to the first ] is taken as is; a bracketed name has no escape.
            const qsizetype end = sql.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                fail(QStringLiteral("unclosed ["));
            tok.kind = Token::Name;
            tok.text = sql.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString text;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    fail(QStringLiteral("unclosed text"));
                // Either quote may open text; inside, the same quote doubled stands for one, so
                // 'it''s' is it's, and the other quote is plain text.
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += sql[j++];
            }
            tok.kind = Token::Text;
            tok.value = text;
            i = j + 1;
        } else if (c == QLatin1Char('#')) {
            const qsizetype end = sql.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0)
                fail(QStringLiteral("unclosed #"));
            tok.kind = Token::Date;
            tok.value = dateLiteral(sql.mid(i + 1, end - i - 1));
            i = end + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            qsizetype j = i;
            bool real = false;
            // Digits and dots are read together, so 1.2.3 is one token that then fails as a
            // number. An exponent counts only with digits after it, so in 1e the e starts a word.
            while (j < n && (sql[j].isDigit() || sql[j] == QLatin1Char('.'))) {
                real = real || sql[j] == QLatin1Char('.');
                ++j;
            }
            if (j < n && (sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E'))) {
                qsizetype k = j + 1;
                if (k < n && (sql[k] == QLatin1Char('+') || sql[k] == QLatin1Char('-')))
                    ++k;
                if (k < n && sql[k].isDigit()) {
                    real = true;
                    j = k;
                    while (j < n && sql[j].isDigit()) ++j;
                }
            }
            const QString text = sql.mid(i, j - i);
            bool ok = false;
            tok.kind = Token::Number;
            if (!real) {
                const qlonglong v = text.toLongLong(&ok);
                if (ok)
                    tok.value = v;
            }
            // An integer beyond 64 bits fails toLongLong and is kept as a double.
            if (!ok) {
                const double d = text.toDouble(&ok);
                if (!ok)
                    fail(text);
                tok.value = d;
            }
            tok.text = text;
            i = j;
        } else if (wordStart(c)) {
            qsizetype j = i;
            while (j < n && wordPart(sql[j])) ++j;
            tok.kind = Token::Word;
            tok.text = sql.mid(i, j - i);
            i = j;
        } else {
            static const QString two[] = {QStringLiteral("<>"), QStringLiteral("<="),
                                          QStringLiteral(">="), QStringLiteral("!=")};
            tok.kind = Token::Punct;
            tok.text = c;
            // The two-character operators are found by looking at the next two characters, and the
            // allowed check is made on the first character only; i then moves past the whole
            // operator.
            for (const auto& t : two) {
                if (sql.mid(i, 2) == t)
                    tok.text = t;
            }
            if (!QStringLiteral("(),;.*=<>+-/&%!").contains(c))
                fail(QString(c));
            i += tok.text.size();
        }
        tokens.push_back(std::move(tok));
    }
    // The End marker lets at() clamp past the end and lets loops stop without bounds checks.
    tokens.push_back(Token{});
    return tokens;
}

}  // namespace platform::dao
