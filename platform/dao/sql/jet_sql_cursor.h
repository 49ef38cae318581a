#pragma once
// Reading a statement's tokens one after another, for the translator and the DDL parser.
#include <QString>
#include <algorithm>
#include <vector>

#include "platform/dao/engine_errors.h"
#include "platform/dao/sql/jet_sql_lexer.h"

namespace platform::dao {

[[noreturn]] inline void jetSyntax(const QString& why) {
    raiseEngine(eng::SyntaxError, why);
}

class TokenCursor {
  public:
    explicit TokenCursor(const std::vector<Token>& tokens) : t_(tokens) {}

  protected:
    // Past the end every position reads the End token.
    const Token& at(size_t i) const { return t_[std::min(i, t_.size() - 1)]; }

    QString nameAt(size_t& i) {
        if (at(i).kind != Token::Name && at(i).kind != Token::Word)
            jetSyntax(QStringLiteral("name expected"));
        return at(i++).text;
    }

    void expect(size_t& i, const char* what) {
        if (!at(i).is(what))
            jetSyntax(QStringLiteral("%1 expected").arg(QLatin1String(what)));
        ++i;
    }

    // The statement ends at i, after at most one ";".
    void expectEnd(size_t i) const {
        if (at(i).is(";"))
            ++i;
        if (at(i).kind != Token::End)
            jetSyntax(QStringLiteral("text after the end"));
    }

    std::vector<QString> nameList(size_t& i) {
        std::vector<QString> names;
        expect(i, "(");
        for (;;) {
            names.push_back(nameAt(i));
            if (at(i).is("ASC") || at(i).is("DESC"))
                ++i;
            if (at(i).is(")"))
                break;
            expect(i, ",");
        }
        ++i;
        return names;
    }

    const std::vector<Token>& t_;
};

}  // namespace platform::dao
