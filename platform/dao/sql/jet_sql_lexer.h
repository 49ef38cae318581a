#pragma once
// Splits Jet-style SQL into tokens: words, [bracketed] names, '...' and "..." texts, #dates#,
// numbers and punctuation. Raises 3131 on text it cannot read.
#include <QString>
#include <QVariant>
#include <vector>

namespace platform::dao {

struct Token {
    enum Kind { Word, Name, Text, Date, Number, Punct, End } kind = End;
    QString text;                     // word or name as written, punctuation
    QVariant value;                   // the literal's value
    bool is(const char* word) const;  // a word or punctuation equal to this, case ignored
};

std::vector<Token> tokenizeJetSql(const QString& sql);

}  // namespace platform::dao
