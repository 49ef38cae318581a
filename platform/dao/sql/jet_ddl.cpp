/*
 * Parses Jet-style DDL tokens into a JetStatement. DdlParser reads positions through the inherited
 * cursor, and run chooses DROP, CREATE TABLE, or otherwise CREATE INDEX from the first two tokens.
 * CREATE TABLE comes back as a parsed TableCreate with no SQL text, and so does DROP TABLE, apart
 * from its table name. CREATE INDEX and DROP INDEX check the table against the catalog and produce
 * SQLite text with quoted identifiers. Every statement must end at the End token after at most one
 * ";".
 */
#include "platform/dao/sql/jet_ddl.h"

#include "platform/dao/field_types.h"
#include "platform/dao/sql/jet_sql_cursor.h"
#include "platform/dao/store/dialect.h"

namespace platform::dao {

namespace {

class DdlParser : public TokenCursor {
  public:
    DdlParser(const std::vector<Token>& tokens, const Catalog& catalog)
        : TokenCursor(tokens), catalog_(catalog) {}

    JetStatement run() {
        // Any CREATE whose second token is not TABLE goes to createIndex, where a form other than
        // [UNIQUE] INDEX fails on the expected INDEX keyword.
        if (at(0).is("DROP"))
            return drop();
        return at(1).is("TABLE") ? createTable() : createIndex();
    }

  private:
    JetStatement createTable() {
        JetStatement st;
        st.kind = JetStatement::CreateTable;
        size_t i = 2;
        st.create.name = nameAt(i);
        expect(i, "(");
        for (;;) {
            // In a table constraint, "CONSTRAINT name" takes two tokens, then PRIMARY KEY takes
            // two and any other kind (UNIQUE) one, before the column list; unique holds single
            // column names, so only a one-column list is added.
            if (at(i).is("CONSTRAINT")) {
                i += 2;
                const bool primary = at(i).is("PRIMARY");
                i += primary ? 2 : 1;
                const auto cols = nameList(i);
                if (primary)
                    st.create.primaryKey = cols;
                else if (cols.size() == 1)
                    st.create.unique.push_back(cols[0]);
            } else {
                FieldDef f;
                f.name = nameAt(i);
                // The type must be a bare word that typeFromDdlName knows; a bracketed name or an
                // unknown word is a syntax error.
                if (at(i).kind != Token::Word)
                    jetSyntax(QStringLiteral("type expected"));
                const auto type = typeFromDdlName(at(i).text);
                if (!type)
                    jetSyntax(QStringLiteral("unknown type %1").arg(at(i).text));
                f.type = *type;
                const bool bareText = at(i).is("TEXT");
                ++i;
                if (at(i).is("(")) {
                    if (at(i + 1).kind != Token::Number || !at(i + 2).is(")"))
                        jetSyntax(QStringLiteral("size expected"));
                    f.size = static_cast<int>(
                        std::clamp<qlonglong>(at(i + 1).value.toLongLong(), 0, 255));
                    // Sizes outside 1..255, such as TEXT(0) or TEXT(300), raise FieldTooSmall
                    // naming the field; TEXT with no size gets 255, and other types keep
                    // FieldDef's default.
                    if (at(i + 1).value.toLongLong() < 1 || at(i + 1).value.toLongLong() > 255) {
                        raiseEngine(eng::FieldTooSmall, f.name);
                    }
                    i += 3;
                } else if (bareText) {
                    f.size = 255;
                }
                // Column modifiers come in any number and order: NOT NULL sets required, NULL has
                // no effect, PRIMARY KEY makes this column the whole key (replacing an earlier
                // one), and "CONSTRAINT name" is skipped so its modifier is read next.
                for (;;) {
                    if (at(i).is("NOT") && at(i + 1).is("NULL")) {
                        f.required = true;
                        i += 2;
                    } else if (at(i).is("NULL")) {
                        ++i;
                    } else if (at(i).is("PRIMARY") && at(i + 1).is("KEY")) {
                        st.create.primaryKey = {f.name};
                        i += 2;
                    } else if (at(i).is("UNIQUE")) {
                        st.create.unique.push_back(f.name);
                        ++i;
                    } else if (at(i).is("CONSTRAINT")) {
                        i += 2;
                    } else {
                        break;
                    }
                }
                st.create.fields.push_back(f);
            }
            if (at(i).is(")"))
                break;
            expect(i, ",");
        }
        ++i;
        expectEnd(i);
        return st;
    }

    JetStatement createIndex() {
        JetStatement st;
        st.kind = JetStatement::CreateIndex;
        size_t i = 1;
        const bool unique = at(i).is("UNIQUE");
        if (unique)
            ++i;
        expect(i, "INDEX");
        const QString index = nameAt(i);
        expect(i, "ON");
        st.table = nameAt(i);
        const TableInfo* table = catalog_.findTable(st.table);
        if (table == nullptr)
            raiseEngine(eng::ObjectNotFound, st.table);
        const auto cols = nameList(i);
        bool primary = false;
        // Any run of words after WITH is accepted, and only PRIMARY matters: it makes the index
        // unique as UNIQUE does.
        if (at(i).is("WITH")) {
            ++i;
            while (at(i).kind == Token::Word) {
                primary = primary || at(i).is("PRIMARY");
                ++i;
            }
        }
        expectEnd(i);
        QStringList quoted;
        for (const auto& c : cols) {
            if (table->fieldIndex(c) < 0)
                raiseEngine(eng::ObjectNotFound, c);
            quoted << catalog_.dialect().quoteIdent(c);
        }
        checkObjectName(index);
        // Index names are per table in the engine, per database in SQLite.
        st.sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                     .arg(unique || primary ? "UNIQUE " : "",
                          catalog_.dialect().quoteIdent(table->name + "." + index),
                          catalog_.dialect().quoteIdent(table->name), quoted.join(','));
        return st;
    }

    JetStatement drop() {
        JetStatement st;
        size_t i = 1;
        if (at(i).is("TABLE")) {
            ++i;
            st.kind = JetStatement::DropTable;
            // DROP TABLE gives only the kind and table name; st.sql stays empty.
            st.table = nameAt(i);
        } else if (at(i).is("INDEX")) {
            ++i;
            st.kind = JetStatement::DropIndex;
            const QString index = nameAt(i);
            expect(i, "ON");
            st.table = nameAt(i);
            const TableInfo* table = catalog_.findTable(st.table);
            if (table == nullptr)
                raiseEngine(eng::ObjectNotFound, st.table);
            st.sql = QStringLiteral("DROP INDEX %1")
                         .arg(catalog_.dialect().quoteIdent(table->name + "." + index));
        } else {
            jetSyntax(QStringLiteral("DROP what"));
        }
        expectEnd(i);
        return st;
    }

    const Catalog& catalog_;
};

}  // namespace

JetStatement parseJetDdl(const std::vector<Token>& tokens, const Catalog& catalog) {
    return DdlParser(tokens, catalog).run();
}

}  // namespace platform::dao
