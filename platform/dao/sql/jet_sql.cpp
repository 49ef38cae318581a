/*
 * Translates one Jet-style statement into SQLite text and bound parameters in a single pass over
 * its tokens. translateJetSql tokenizes and rejects a list holding only the End token.
 * Translator::run hands CREATE and DROP to parseJetDdl; otherwise it sets the kind from the first
 * word and looks up the table the statement works on. translateDml then copies tokens through:
 * identifiers are quoted, literals become "?" with their values in params, known functions are
 * renamed through the dialect, and a few Jet words and operators are rewritten. Literals in
 * comparisons and INSERT values are converted for fields of that table.
 */
#include "platform/dao/sql/jet_sql.h"

#include <QSet>

#include "platform/dao/engine_errors.h"
#include "platform/dao/field_types.h"
#include "platform/dao/sql/jet_ddl.h"
#include "platform/dao/sql/jet_sql_cursor.h"
#include "platform/dao/sql/jet_sql_lexer.h"
#include "platform/dao/store/dialect.h"

namespace platform::dao {

namespace {

// Words never taken as identifiers; TRUE, FALSE, TOP and DISTINCTROW are excluded in isIdentifier
// as well.
const QSet<QString>& keywords() {
    static const QSet<QString> set = {
        "SELECT", "DISTINCT", "FROM",    "WHERE",  "AND",   "OR",     "NOT",    "NULL",
        "IS",     "IN",       "BETWEEN", "LIKE",   "ORDER", "BY",     "ASC",    "DESC",
        "GROUP",  "HAVING",   "AS",      "INSERT", "INTO",  "VALUES", "UPDATE", "SET",
        "DELETE", "JOIN",     "INNER",   "LEFT",   "RIGHT", "OUTER",  "ON",     "UNION",
        "ALL",    "EXISTS",   "CASE",    "WHEN",   "THEN",  "ELSE",   "END",    "MOD"};
    return set;
}

// Jet function names in upper case mapped to generic names, which dialect().function turns into
// the store's spelling; for example NZ becomes ifnull and MID substr.
const QHash<QString, QString>& functions() {
    static const QHash<QString, QString> map = {
        {"COUNT", "count"}, {"SUM", "sum"},       {"AVG", "avg"},       {"MIN", "min"},
        {"MAX", "max"},     {"UCASE", "upper"},   {"LCASE", "lower"},   {"LEN", "length"},
        {"ABS", "abs"},     {"ROUND", "round"},   {"NZ", "ifnull"},     {"TRIM", "trim"},
        {"LTRIM", "ltrim"}, {"RTRIM", "rtrim"},   {"MID", "substr"},    {"UPPER", "upper"},
        {"LOWER", "lower"}, {"LENGTH", "length"}, {"IFNULL", "ifnull"}, {"COALESCE", "coalesce"}};
    return map;
}

class Translator : public TokenCursor {
  public:
    Translator(const std::vector<Token>& tokens, const Catalog& catalog)
        : TokenCursor(tokens), catalog_(catalog) {}

    JetStatement run() {
        JetStatement st;
        const Token& first = at(0);
        if (first.is("CREATE") || first.is("DROP"))
            return parseJetDdl(t_, catalog_);
        if (first.is("SELECT"))
            st.kind = JetStatement::Select;
        else if (first.is("INSERT"))
            st.kind = JetStatement::Insert;
        else if (first.is("UPDATE"))
            st.kind = JetStatement::Update;
        else if (first.is("DELETE"))
            st.kind = JetStatement::Delete;
        else
            jetSyntax(QStringLiteral("unknown statement"));
        findTable(st.kind);
        st.table = table_ ? table_->name : QString();
        translateDml(st);
        return st;
    }

  private:
    // Names that are neither keywords nor functions are identifiers.
    bool isIdentifier(size_t i) const {
        // Bracketed names are always identifiers, even [Select]. A word is one unless it is a
        // keyword, TRUE/FALSE/TOP/DISTINCTROW, or a known function directly followed by "(", so a
        // column named count stays a field while COUNT( is a call.
        const Token& tok = at(i);
        if (tok.kind == Token::Name)
            return true;
        if (tok.kind != Token::Word)
            return false;
        const QString up = tok.text.toUpper();
        return !keywords().contains(up) && up != "TRUE" && up != "FALSE" && up != "TOP" &&
               up != "DISTINCTROW" && !(at(i + 1).is("(") && functions().contains(up));
    }

    // The table a statement works on, for converting the literals given to its fields.
    void findTable(JetStatement::Kind kind) {
        // UPDATE names its table at token 1, INSERT after INTO, the others after the first FROM.
        // In SELECT a FROM t, FROM is token 3 and t token 4. With no FROM the scan reaches End, so
        // table_ stays null.
        size_t i = 1;
        if (kind == JetStatement::Update) {
            i = 1;
        } else {
            while (at(i).kind != Token::End &&
                   !at(i).is(kind == JetStatement::Insert ? "INTO" : "FROM"))
                ++i;
            ++i;
        }
        if (isIdentifier(i))
            table_ = catalog_.findTable(at(i).text);
    }

    const FieldDef* fieldNamed(const QString& name) const {
        if (table_ == nullptr)
            return nullptr;
        const int idx = table_->fieldIndex(name);
        return idx < 0 ? nullptr : &table_->fields[static_cast<size_t>(idx)];
    }

    // A literal as bound: converted to the stored form of the field it meets, if any.
    QVariant literal(const Token& tok, const FieldDef* field, bool negate, bool likePattern) {
        // TRUE and FALSE are bound as -1 and 0, and a folded minus negates while keeping the
        // double or integer type.
        QVariant v = tok.value;
        if (tok.kind == Token::Word)
            v = static_cast<qlonglong>(tok.is("TRUE") ? -1 : 0);
        if (negate)
            v = v.metaType().id() == QMetaType::Double ? QVariant(-v.toDouble())
                                                       : QVariant(-v.toLongLong());
        // LIKE patterns turn * into % and ? into _ and are bound as text with no field conversion;
        // 'A*' becomes 'A%'.
        if (likePattern) {
            QString p = v.toString();
            p.replace('*', '%').replace('?', '_');
            return p;
        }
        if (field == nullptr)
            return v;
        Variant value;
        // Builds a Variant for toStorage from the token: dates from their day number, text,
        // doubles, integers within 32 bits as 32-bit, and larger ones such as 3000000000 as
        // double.
        if (tok.kind == Token::Date)
            value = Variant(Date{v.toDouble()});
        else if (v.metaType().id() == QMetaType::QString)
            value = Variant(v.toString());
        else if (v.metaType().id() == QMetaType::Double)
            value = Variant(v.toDouble());
        else if (v.toLongLong() >= INT32_MIN && v.toLongLong() <= INT32_MAX)
            value = Variant(static_cast<std::int32_t>(v.toLongLong()));
        else
            value = Variant(v.toDouble());
        return toStorage(field->type, field->size, field->name, value);
    }

    void translateDml(JetStatement& st) {
        QStringList out;
        QString limit;
        std::vector<const FieldDef*> insertColumns;
        int insertValue = -1;  // position inside VALUES (...), -1 outside
        int depth = 0;
        // The field a comparison's right side is converted for: the operand just before the
        // comparison, and only when that operand is a field of the table. A literal there
        // (1 = 1) takes no field's type.
        const FieldDef* compareField = nullptr;
        bool afterCompare = false;
        // insertValue and depth follow parentheses so that each literal in VALUES (...) knows its
        // column position.
        for (size_t i = 0; at(i).kind != Token::End; ++i) {
            const Token& tok = at(i);
            // A ";" is allowed only as the last token and is not copied into the output.
            if (tok.is(";")) {
                if (at(i + 1).kind != Token::End)
                    jetSyntax(QStringLiteral("text after the end"));
                break;
            }
            // TOP n is removed and added as LIMIT n after everything else, so SELECT TOP 5 * FROM
            // t ends in LIMIT 5.
            if (tok.is("TOP") && at(i + 1).kind == Token::Number) {
                limit = QString::number(at(i + 1).value.toLongLong());
                ++i;
                continue;
            }
            if (tok.is("DISTINCTROW")) {
                out << "DISTINCT";
                continue;
            }
            // DELETE * FROM t and DELETE t.* FROM t: the rows named are always whole rows.
            if (st.kind == JetStatement::Delete && i > 0 && at(0).is("DELETE") && !tok.is("FROM") &&
                !out.contains("FROM")) {
                if (out.isEmpty())
                    out << "DELETE";
                continue;
            }
            const bool compare = tok.is("=") || tok.is("<>") || tok.is("<") || tok.is(">") ||
                                 tok.is("<=") || tok.is(">=") || tok.is("!=");
            // In VALUES (1, 'x') the "(" starts counting at 0, each comma at depth 1 moves to the
            // next value, so 'x' is value 1; the ")" back at depth 0 ends the list.
            if (tok.is("(")) {
                ++depth;
                if (st.kind == JetStatement::Insert && at(i - 1).is("VALUES"))
                    insertValue = 0;
            } else if (tok.is(")")) {
                --depth;
                if (depth == 0)
                    insertValue = -1;
            } else if (tok.is(",") && insertValue >= 0 && depth == 1) {
                ++insertValue;
            }
            // Only the functions the engine knows may be called: a name before "(" is a field
            // list's table (INSERT INTO t (...)) or nothing at all.
            if (isIdentifier(i) && at(i + 1).is("(") && !(i > 0 && at(i - 1).is("INTO"))) {
                raiseEngine(eng::UndefinedFunction, tok.text);
            }
            if (isIdentifier(i)) {
                out << catalog_.dialect().quoteIdent(tok.text);
                // INSERT INTO t (a, b, ...): remember the fields the values go to.
                if (st.kind == JetStatement::Insert && depth == 1 && insertValue < 0 &&
                    !out.contains("VALUES")) {
                    // An unknown column name is kept as a null entry, so later positions still
                    // match their columns.
                    insertColumns.push_back(fieldNamed(tok.text));
                }
            } else if (tok.kind == Token::Text || tok.kind == Token::Number ||
                       tok.kind == Token::Date || tok.is("TRUE") || tok.is("FALSE")) {
                // A "-" just written before a number folds into the literal unless the token
                // before it ends a value: a = -5 binds -5, while a - 5 stays a subtraction.
                const bool negate = !out.isEmpty() && out.back() == "-" &&
                                    tok.kind == Token::Number && (i < 2 || !isValueEnd(i - 2));
                if (negate)
                    out.removeLast();
                const FieldDef* field = nullptr;
                // Without a column list every field of the table is used in order; values past the
                // known columns bind unconverted.
                if (insertValue >= 0 && depth == 1) {
                    if (insertColumns.empty() && table_ != nullptr) {
                        for (const auto& f : table_->fields) insertColumns.push_back(&f);
                    }
                    if (static_cast<size_t>(insertValue) < insertColumns.size()) {
                        field = insertColumns[static_cast<size_t>(insertValue)];
                    }
                } else if (afterCompare) {
                    field = compareField;
                }
                st.params.push_back(literal(tok, field, negate, i > 0 && at(i - 1).is("LIKE")));
                out << "?";
            } else if (tok.kind == Token::Word) {
                const QString up = tok.text.toUpper();
                // Known functions are renamed through the dialect; MOD becomes %, LIKE the
                // dialect's operator, and other words go out in upper case.
                if (at(i + 1).is("(") && functions().contains(up)) {
                    out << catalog_.dialect().function(functions().value(up));
                } else {
                    out << (up == "MOD"    ? QStringLiteral("%")
                            : up == "LIKE" ? catalog_.dialect().like()
                                           : up);
                }
            } else if (tok.is("*") && st.kind == JetStatement::Insert && !out.isEmpty() &&
                       (out.back() == "SELECT" || out.back() == "DISTINCT")) {
                out << selectedFields(i);
            } else {
                // & (text joining) becomes ||, and a lone ! between table and field becomes ".".
                // The two-character != keeps its text, because its token text is not "!".
                out << (tok.is("&")   ? QStringLiteral("||")
                        : tok.is("!") ? QStringLiteral(".")
                                      : tok.text);
            }
            // In Price > 5, compareField is Price and 5 is converted by its type. afterCompare
            // holds only for the token after a comparison or through a minus, so in a = b + 5 the
            // 5 gets no field.
            if (compare)
                compareField = i > 0 && isIdentifier(i - 1) ? fieldNamed(at(i - 1).text) : nullptr;
            // A minus sign between the comparison and a number keeps the number on its right side.
            afterCompare = compare || (afterCompare && tok.is("-"));
        }
        st.sql = out.join(' ');
        if (!limit.isEmpty())
            st.sql += " LIMIT " + limit;
    }

    // INSERT INTO t SELECT * FROM u: the fields of u by name, since a store may keep columns of
    // its own beside them (a server its row key) that t must not be given.
    QString selectedFields(size_t star) const {
        // Finds the first FROM outside parentheses; the token after it names the source. The main
        // loop still copies those later tokens itself, since this only builds the text for the
        // star.
        size_t i = star + 1;
        for (int depth = 0; at(i).kind != Token::End && !(depth == 0 && at(i).is("FROM")); ++i)
            depth += at(i).is("(") ? 1 : at(i).is(")") ? -1 : 0;
        const TableInfo* source = isIdentifier(i + 1) ? catalog_.findTable(at(i + 1).text) : nullptr;
        if (source == nullptr)
            return QStringLiteral("*");
        QStringList names;
        for (const FieldDef& f : source->fields) names << catalog_.dialect().quoteIdent(f.name);
        return names.join(QLatin1Char(','));
    }

    // Whether a token can end an operand, making a following "-" a subtraction rather than a sign.
    bool isValueEnd(size_t i) const {
        const Token& tok = at(i);
        return tok.kind == Token::Number || tok.kind == Token::Text || tok.kind == Token::Name ||
               tok.is(")") || isIdentifier(i);
    }

    const Catalog& catalog_;
    const TableInfo* table_ = nullptr;
};

}  // namespace

JetStatement translateJetSql(const QString& sql, const Catalog& catalog) {
    const auto tokens = tokenizeJetSql(sql);
    if (tokens.size() < 2)
        jetSyntax(QStringLiteral("empty statement"));
    return Translator(tokens, catalog).run();
}

}  // namespace platform::dao
