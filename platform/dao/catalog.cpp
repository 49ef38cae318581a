#include "platform/dao/catalog.h"

#include "platform/dao/engine_errors.h"
#include "platform/dao/field_types.h"
#include "platform/dao/sqlite_db.h"

namespace platform::dao {

namespace {

const std::vector<FieldDef> kObjectsFields = {{"Id", dbLong, 4, 0},
                                              {"Name", dbText, 255, 0},
                                              {"Type", dbInteger, 2, 0},
                                              {"Flags", dbLong, 4, 0},
                                              {"SQL", dbMemo, 0, 0}};
const std::vector<FieldDef> kColumnsFields = {
    {"ObjectId", dbLong, 4, 0}, {"Position", dbInteger, 2, 0}, {"Name", dbText, 255, 0},
    {"Type", dbInteger, 2, 0},  {"Size", dbInteger, 2, 0},     {"Flags", dbLong, 4, 0}};

QString columnSql(const FieldDef& f) {
    return quoteIdent(f.name) + ' ' + sqliteDeclaration(f.type);
}

}  // namespace

int TableInfo::fieldIndex(const QString& fieldName) const {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void checkObjectName(const QString& name) {
    static const QString forbidden = QStringLiteral(".![]`");
    bool bad = name.isEmpty() || name.size() > 64 || name.startsWith(QLatin1Char(' '));
    for (const QChar c : name) {
        bad = bad || c.unicode() < 32 || forbidden.contains(c);
    }
    if (bad) {
        raiseEngine(eng::NameInvalid, name);
    }
}

Catalog::Catalog(Connection& connection) : db_(connection) {
    reload();
}

bool Catalog::present(Connection& connection) {
    auto s = connection.cached(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN "
                       "('MSysObjects','MSysColumns')"));
    s->step();
    return s->columnInt(0) == 2;
}

void Catalog::create(Connection& connection) {
    connection.exec(QStringLiteral(
        "CREATE TABLE \"MSysObjects\" (\"Id\" INTEGER PRIMARY KEY, \"Name\" TEXT NOT NULL UNIQUE "
        "COLLATE NOCASE, \"Type\" INT NOT NULL, \"Flags\" INT NOT NULL DEFAULT 0, \"SQL\" TEXT);"
        "CREATE TABLE \"MSysColumns\" (\"ObjectId\" INT NOT NULL, \"Position\" INT NOT NULL, "
        "\"Name\" TEXT NOT NULL, \"Type\" INT NOT NULL, \"Size\" INT NOT NULL, \"Flags\" INT NOT "
        "NULL DEFAULT 0, PRIMARY KEY (\"ObjectId\", \"Position\"));"));
    Catalog catalog(connection);
    const qint64 objects =
        catalog.addObject(QStringLiteral("MSysObjects"), kObjectTable, kSystemObject, {});
    const qint64 columns =
        catalog.addObject(QStringLiteral("MSysColumns"), kObjectTable, kSystemObject, {});
    for (size_t i = 0; i < kObjectsFields.size(); ++i) {
        catalog.addColumn(objects, static_cast<int>(i), kObjectsFields[i]);
    }
    for (size_t i = 0; i < kColumnsFields.size(); ++i) {
        catalog.addColumn(columns, static_cast<int>(i), kColumnsFields[i]);
    }
}

void Catalog::reload() {
    tables_.clear();
    queries_.clear();
    Statement objects(db_.handle(), QStringLiteral("SELECT \"Id\", \"Name\", \"Type\", \"Flags\", "
                                                   "\"SQL\" FROM \"MSysObjects\" ORDER BY \"Id\""));
    while (objects.step()) {
        if (objects.columnInt(2) == kObjectQuery) {
            queries_.push_back(
                {objects.columnInt(0), objects.column(1).toString(), objects.column(4).toString()});
        } else {
            tables_.push_back({objects.columnInt(0),
                               objects.column(1).toString(),
                               static_cast<int>(objects.columnInt(3)),
                               {}});
        }
    }
    Statement columns(
        db_.handle(),
        QStringLiteral(
            "SELECT \"ObjectId\", \"Name\", \"Type\", \"Size\", \"Flags\" FROM \"MSysColumns\" "
            "ORDER BY \"ObjectId\", \"Position\""));
    size_t t = 0;
    while (columns.step()) {
        const qint64 id = columns.columnInt(0);
        while (t < tables_.size() && tables_[t].id < id) {
            ++t;
        }
        if (t < tables_.size() && tables_[t].id == id) {
            tables_[t].fields.push_back(
                {columns.column(1).toString(), static_cast<int>(columns.columnInt(2)),
                 static_cast<int>(columns.columnInt(3)), static_cast<int>(columns.columnInt(4))});
        }
    }
}

const TableInfo* Catalog::findTable(const QString& name) const {
    for (const auto& t : tables_) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &t;
        }
    }
    return nullptr;
}

const QueryInfo* Catalog::findQuery(const QString& name) const {
    for (const auto& q : queries_) {
        if (q.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &q;
        }
    }
    return nullptr;
}

bool Catalog::nameTaken(const QString& name) const {
    return findTable(name) != nullptr || findQuery(name) != nullptr;
}

qint64 Catalog::addObject(const QString& name, int type, int attributes, const QString& sql) {
    auto s = db_.cached(QStringLiteral(
        "INSERT INTO \"MSysObjects\" (\"Name\", \"Type\", \"Flags\", \"SQL\") VALUES (?,?,?,?)"));
    s->bind(1, name);
    s->bind(2, type);
    s->bind(3, attributes);
    s->bind(4, sql.isNull() ? QVariant() : QVariant(sql));
    s->step();
    return db_.lastInsertRowid();
}

void Catalog::addColumn(qint64 objectId, int position, const FieldDef& field) {
    auto s = db_.cached(QStringLiteral(
        "INSERT INTO \"MSysColumns\" (\"ObjectId\", \"Position\", \"Name\", \"Type\", \"Size\", "
        "\"Flags\") VALUES (?,?,?,?,?,?)"));
    s->bind(1, objectId);
    s->bind(2, position);
    s->bind(3, field.name);
    s->bind(4, field.type);
    s->bind(5, fieldSize(field.type, field.size));
    s->bind(6, field.attributes);
    s->step();
}

void Catalog::createTable(const TableCreate& table) {
    checkObjectName(table.name);
    if (nameTaken(table.name)) {
        raiseEngine(eng::AlreadyExists, table.name);
    }
    if (table.fields.empty()) {
        raiseEngine(eng::SyntaxError, QStringLiteral("a table needs at least one field"));
    }
    QStringList parts;
    for (size_t i = 0; i < table.fields.size(); ++i) {
        const FieldDef& f = table.fields[i];
        checkObjectName(f.name);
        if (!isValidType(f.type)) {
            raiseEngine(eng::DataTypeConversion);
        }
        for (size_t j = 0; j < i; ++j) {
            if (table.fields[j].name.compare(f.name, Qt::CaseInsensitive) == 0) {
                raiseEngine(eng::NameInvalid, f.name);
            }
        }
        QString column = columnSql(f);
        const bool inKey = std::any_of(
            table.primaryKey.begin(), table.primaryKey.end(),
            [&](const QString& k) { return k.compare(f.name, Qt::CaseInsensitive) == 0; });
        if (inKey || f.required) {
            column += QStringLiteral(" NOT NULL");
        }
        parts << column;
    }
    auto quotedList = [](const std::vector<QString>& names) {
        QStringList q;
        for (const auto& n : names) q << quoteIdent(n);
        return q.join(QLatin1Char(','));
    };
    if (!table.primaryKey.empty()) {
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(quotedList(table.primaryKey));
    }
    for (const auto& u : table.unique) {
        parts << QStringLiteral("UNIQUE (%1)").arg(quoteIdent(u));
    }
    db_.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdent(table.name), parts.join(',')));
    const qint64 id = addObject(table.name, kObjectTable, 0, {});
    for (size_t i = 0; i < table.fields.size(); ++i) {
        addColumn(id, static_cast<int>(i), table.fields[i]);
    }
    reload();
}

void Catalog::dropTable(const QString& name) {
    const TableInfo* t = findTable(name);
    if (t == nullptr) {
        raiseEngine(eng::ObjectNotFound, name);
    }
    refuseSystemTableChange(*this, name);
    const qint64 id = t->id;
    db_.exec(QStringLiteral("DROP TABLE %1").arg(quoteIdent(t->name)));
    auto c = db_.cached(QStringLiteral("DELETE FROM \"MSysColumns\" WHERE \"ObjectId\"=?"));
    c->bind(1, id);
    c->step();
    auto o = db_.cached(QStringLiteral("DELETE FROM \"MSysObjects\" WHERE \"Id\"=?"));
    o->bind(1, id);
    o->step();
    reload();
}

void Catalog::addField(const QString& table, const FieldDef& field) {
    const TableInfo* t = findTable(table);
    if (t == nullptr) {
        raiseEngine(eng::ObjectNotFound, table);
    }
    refuseSystemTableChange(*this, table);
    checkObjectName(field.name);
    if (!isValidType(field.type)) {
        raiseEngine(eng::DataTypeConversion);
    }
    if (t->fieldIndex(field.name) >= 0) {
        raiseEngine(eng::NameInvalid, field.name);
    }
    const qint64 id = t->id;
    const int position = static_cast<int>(t->fields.size());
    db_.exec(
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteIdent(t->name), columnSql(field)));
    addColumn(id, position, field);
    reload();
}

void Catalog::createQuery(const QString& name, const QString& sql) {
    checkObjectName(name);
    if (nameTaken(name)) {
        raiseEngine(eng::AlreadyExists, name);
    }
    addObject(name, kObjectQuery, 0, sql);
    reload();
}

void Catalog::setQuerySql(const QString& name, const QString& sql) {
    auto s = db_.cached(
        QStringLiteral("UPDATE \"MSysObjects\" SET \"SQL\"=? WHERE \"Name\"=? AND \"Type\"=5"));
    s->bind(1, sql);
    s->bind(2, name);
    s->step();
    reload();
}

void Catalog::dropQuery(const QString& name) {
    if (findQuery(name) == nullptr) {
        raiseEngine(eng::ObjectNotFound, name);
    }
    auto s =
        db_.cached(QStringLiteral("DELETE FROM \"MSysObjects\" WHERE \"Name\"=? AND \"Type\"=5"));
    s->bind(1, name);
    s->step();
    reload();
}

void refuseSystemTableChange(const Catalog& catalog, const QString& name) {
    const TableInfo* table = catalog.findTable(name);
    if (table != nullptr && isSystemTable(*table)) {
        raiseEngine(eng::ReadOnly);
    }
}

}  // namespace platform::dao
