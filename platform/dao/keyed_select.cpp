/*
 * Decides whether a translated SELECT can be served by a keyed, changeable recordset, and if so
 * builds the statement that lists its row keys. It finds the named table, requires " FROM table"
 * followed by nothing, a WHERE or an ORDER BY, and no UNION, GROUP or LIMIT. It then accepts
 * either "*" or a list in which every item is a plain field of that table. The key statement
 * reuses the original tail, so the statement's parameters bind to it unchanged.
 */
#include "platform/dao/keyed_select.h"

#include "platform/dao/store/dialect.h"

namespace platform::dao {

namespace {

// The field an item of the select list names, when it is nothing but a field of the table.
const FieldDef* plainField(QString item, const TableInfo& table, const Dialect& dialect) {
    // An item may carry the table's quoted name and " . " before the field; that prefix is
    // dropped, ignoring case.
    const QString qualifier = dialect.quoteIdent(table.name) + QStringLiteral(" . ");
    if (item.startsWith(qualifier, Qt::CaseInsensitive))
        item = item.mid(qualifier.size());
    if (item.size() < 2 || !item.startsWith(QLatin1Char('"')) || !item.endsWith(QLatin1Char('"'))) {
        return nullptr;
    }
    const QString name =
        item.mid(1, item.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    // Re-quoting the unescaped name must give back the item, so an item such as "a"+"b" is
    // rejected: it unescapes to a"+"b, which does not quote back to itself.
    if (dialect.quoteIdent(name) != item)
        return nullptr;  // more than one quoted name
    const int index = table.fieldIndex(name);
    return index < 0 ? nullptr : &table.fields[static_cast<size_t>(index)];
}

}  // namespace

std::optional<KeyedSelect> keyedSelect(const JetStatement& st, const Catalog& catalog) {
    KeyedSelect keyed;
    keyed.table = catalog.findTable(st.table);
    const QString select = QStringLiteral("SELECT ");
    if (keyed.table == nullptr || !st.sql.startsWith(select))
        return std::nullopt;
    const Dialect& dialect = catalog.dialect();
    const QString from = QStringLiteral(" FROM ") + dialect.quoteIdent(keyed.table->name);
    const qsizetype at = st.sql.indexOf(from, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    // The tail after the table name, which may hold a WHERE and an ORDER BY, is copied whole into
    // keySql.
    const QString rest = st.sql.mid(at + from.size());
    // The translator writes keywords in capitals between blanks; names are quoted, values bound.
    const bool simple = rest.isEmpty() || rest.startsWith(QLatin1String(" WHERE ")) ||
                        rest.startsWith(QLatin1String(" ORDER BY "));
    if (!simple || rest.contains(QLatin1String(" UNION ")) ||
        rest.contains(QLatin1String(" GROUP ")) || rest.contains(QLatin1String(" LIMIT "))) {
        return std::nullopt;
    }
    // The select list lies between "SELECT " and the FROM clause; items are split on " , ", and
    // one unknown item rejects the whole statement.
    const QString list = st.sql.mid(select.size(), at - select.size());
    if (list == QLatin1String("*")) {
        keyed.fields = keyed.table->fields;
    } else {
        for (const QString& item : list.split(QStringLiteral(" , "))) {
            const FieldDef* field = plainField(item, *keyed.table, catalog.dialect());
            if (field == nullptr)
                return std::nullopt;
            keyed.fields.push_back(*field);
        }
    }
    // For example, "SELECT * FROM "T" WHERE x=?" gives the row key selected from "T", followed by
    // " WHERE x=?".
    keyed.keySql = QStringLiteral("SELECT %1 FROM %2")
                       .arg(dialect.rowKey(), dialect.quoteIdent(keyed.table->name)) +
                   rest;
    return keyed;
}

}  // namespace platform::dao
