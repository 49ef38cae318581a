/*
 * Keeps the database's catalogue of tables, fields and saved queries in MSysObjects and
 * MSysColumns, and mirrors it in memory as vectors with case-folded name indexes. Every change
 * runs through Catalog::Change. It opens a savepoint and rereads the catalogue if the stored
 * version moved; the caller then writes the store's DDL and catalogue rows, and commit raises the
 * version. The mirror is updated only after commit. Pointers from findTable and findQuery point
 * into the vectors and go stale after any reload, add or drop.
 */
#include "platform/dao/catalog.h"

#include "platform/dao/engine_errors.h"
#include "platform/dao/field_types.h"
#include "platform/dao/store/connection.h"

namespace platform::dao {

namespace {

// Column lists of the two catalogue tables themselves; create() registers them so these tables
// appear like any other.
const std::vector<FieldDef> kObjectsFields = {{"Id", dbLong, 4, 0},
                                              {"Name", dbText, 255, 0},
                                              {"Type", dbInteger, 2, 0},
                                              {"Flags", dbLong, 4, 0},
                                              {"SQL", dbMemo, 0, 0}};
const std::vector<FieldDef> kColumnsFields = {
    {"ObjectId", dbLong, 4, 0}, {"Position", dbInteger, 2, 0}, {"Name", dbText, 255, 0},
    {"Type", dbInteger, 2, 0},  {"Size", dbInteger, 2, 0},     {"Flags", dbLong, 4, 0}};

// The store's own row key column, where its tables need one declared, and its separator.
QString rowKeyPart(const Dialect& dialect) {
    // Empty when the dialect needs no declared row key; otherwise followed by a comma so it can
    // lead the column list.
    const QString declaration = dialect.rowKeyDeclaration();
    return declaration.isEmpty() ? declaration : declaration + QLatin1Char(',');
}

QString columnSql(const Dialect& dialect, const FieldDef& f) {
    return dialect.quoteIdent(f.name) + ' ' + dialect.columnType(f.type);
}

// A field as the catalogue holds it, and as reading the catalogue gives it back.
FieldDef storedField(const FieldDef& f) {
    // The size is normalised by fieldSize, the same way addColumn stores it, so the mirror matches
    // what a reload would read back.
    return {f.name, f.type, fieldSize(f.type, f.size), f.attributes};
}

QString folded(const QString& name) {
    return name.toCaseFolded();
}

// The header's user version is a signed 32-bit number.
constexpr qint64 kLastVersion = 0x7fffffff;

}  // namespace

// Linear, case-insensitive search by field name; returns -1 when the field is absent.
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
    // Rejects empty names, names over 64 characters, names with a leading space, and names holding
    // a control character or any of . ! [ ] `.
    bool bad = name.isEmpty() || name.size() > 64 || name.startsWith(QLatin1Char(' '));
    for (const QChar c : name) {
        bad = bad || c.unicode() < 32 || forbidden.contains(c);
    }
    if (bad) {
        raiseEngine(eng::NameInvalid, name);
    }
}

void checkNewObjectName(const QString& name) {
    checkObjectName(name);
    // The engine's own names, told by their prefix exactly as the listings tell them.
    if (name.startsWith(QLatin1String("MSys"), Qt::CaseSensitive)) {
        raiseEngine(eng::NameInvalid, name);
    }
}

// The statements of one change and the raised version number form one savepoint, so a change
// that fails leaves the file as it was. The in-memory catalogue is updated only after commit().
class Catalog::Change {
  public:
    explicit Change(Catalog& catalog) : catalog_(catalog) {
        catalog_.db_.exec(QStringLiteral("SAVEPOINT dao_catalog"));
        try {
            // Inside the savepoint, so the version read is the one this change raises.
            catalog_.refresh();
        } catch (...) {
            // A failed refresh releases the savepoint here, because the destructor of an object
            // whose constructor throws never runs.
            undo();
            throw;
        }
    }
    ~Change() {
        if (!committed_) {
            undo();
        }
    }
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

    void commit() {
        // After the largest signed 32-bit value the version wraps to 1, so it never turns
        // negative: 2147483647 is followed by 1.
        const qint64 next = catalog_.version_ >= kLastVersion ? 1 : catalog_.version_ + 1;
        catalog_.db_.setCatalogVersion(next);
        // The version is written before RELEASE, so it belongs to the same savepoint. committed_
        // is set only after RELEASE succeeds, so a failure in either step still rolls back in the
        // destructor.
        catalog_.db_.exec(QStringLiteral("RELEASE dao_catalog"));
        committed_ = true;
        catalog_.version_ = next;
        // Marks the mirror as holding changes that a rollback of the enclosing transaction would
        // undo; rolledBack() reloads only in that case.
        catalog_.changedSinceBegin_ = true;
    }

  private:
    void undo() noexcept {
        try {
            catalog_.db_.exec(QStringLiteral("ROLLBACK TO dao_catalog; RELEASE dao_catalog"));
        } catch (...) {
            // The error that abandoned the change is the one reported; SQLite has already
            // rolled back a transaction it could not keep.
        }
    }

    Catalog& catalog_;
    bool committed_ = false;
};

Catalog::Catalog(Connection& connection) : db_(connection) {
    reload();
}

bool Catalog::present(Connection& connection) {
    return connection.hasTables({QStringLiteral("MSysObjects"), QStringLiteral("MSysColumns")});
}

void Catalog::create(Connection& connection) {
    const Dialect& dialect = connection.dialect();
    connection.exec(
        QStringLiteral(
            "CREATE TABLE \"MSysObjects\" (%1\"Id\" %2, \"Name\" TEXT NOT NULL UNIQUE %3, "
            "\"Type\" INT NOT NULL, \"Flags\" INT NOT NULL DEFAULT 0, \"SQL\" TEXT);"
            "CREATE TABLE \"MSysColumns\" (%1\"ObjectId\" INT NOT NULL, \"Position\" INT NOT "
            "NULL, \"Name\" TEXT NOT NULL, \"Type\" INT NOT NULL, \"Size\" INT NOT NULL, "
            "\"Flags\" INT NOT NULL DEFAULT 0, PRIMARY KEY (\"ObjectId\", \"Position\"));")
            .arg(rowKeyPart(dialect), dialect.numberingKey(), dialect.caseInsensitive()));
    // The catalogue tables are still empty, so this reload finds nothing. Both tables are then
    // registered as system objects with their columns, outside any Change, so the version is not
    // raised.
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

const Dialect& Catalog::dialect() const {
    return db_.dialect();
}

qint64 Catalog::storedVersion() {
    return db_.catalogVersion();
}

void Catalog::refresh() {
    // Rereads only when the file's version differs from the one the mirror was read at.
    if (storedVersion() != version_) {
        reload();
    }
}

void Catalog::rolledBack() {
    if (changedSinceBegin_) {
        reload();
    }
}

void Catalog::reload() {
    // Read before the rows: a change committed in between only makes the next refresh read again.
    version_ = storedVersion();
    tables_.clear();
    queries_.clear();
    tableIndex_.clear();
    queryIndex_.clear();
    const auto objectRows =
        db_.prepare(QStringLiteral("SELECT \"Id\", \"Name\", \"Type\", \"Flags\", \"SQL\" FROM "
                                   "\"MSysObjects\" ORDER BY \"Id\""));
    Statement& objects = *objectRows;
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
    const auto columnRows = db_.prepare(QStringLiteral(
        "SELECT \"ObjectId\", \"Name\", \"Type\", \"Size\", \"Flags\" FROM \"MSysColumns\" "
        "ORDER BY \"ObjectId\", \"Position\""));
    Statement& columns = *columnRows;
    // Both queries are ordered by Id, so a single forward pass over tables_ matches each column to
    // its table; columns of queries or of unknown ids are skipped.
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
    indexFrom(0, 0);
}

// Indexes the objects from these positions on, after they were added or moved.
void Catalog::indexFrom(size_t tablePosition, size_t queryPosition) {
    // QHash::insert replaces an existing key, so reindexing a shifted range overwrites the stale
    // positions.
    for (size_t i = tablePosition; i < tables_.size(); ++i) {
        tableIndex_.insert(folded(tables_[i].name), i);
    }
    for (size_t i = queryPosition; i < queries_.size(); ++i) {
        queryIndex_.insert(folded(queries_[i].name), i);
    }
}

const TableInfo* Catalog::findTable(const QString& name) const {
    const auto it = tableIndex_.constFind(folded(name));
    return it == tableIndex_.constEnd() ? nullptr : &tables_[*it];
}

const QueryInfo* Catalog::findQuery(const QString& name) const {
    const auto it = queryIndex_.constFind(folded(name));
    return it == queryIndex_.constEnd() ? nullptr : &queries_[*it];
}

// Tables and queries share a single name space.
bool Catalog::nameTaken(const QString& name) const {
    return findTable(name) != nullptr || findQuery(name) != nullptr;
}

qint64 Catalog::addObject(const QString& name, int type, int attributes, const QString& sql) {
    auto s = db_.cached(
        QStringLiteral("INSERT INTO \"MSysObjects\" (\"Name\", \"Type\", \"Flags\", \"SQL\") "
                       "VALUES (?,?,?,?) RETURNING \"Id\""));
    s->bind(1, name);
    s->bind(2, type);
    s->bind(3, attributes);
    // A null string is stored as SQL NULL, which is what tables pass; an empty query text is
    // stored as an empty string.
    s->bind(4, sql.isNull() ? QVariant() : QVariant(sql));
    s->step();
    return s->columnInt(0);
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
    // Name checks that need no catalogue run before the savepoint opens.
    checkNewObjectName(table.name);
    Change change(*this);
    // Checked after the Change's refresh, so a name added by a commit the mirror had not yet read
    // is still seen.
    if (nameTaken(table.name)) {
        raiseEngine(eng::AlreadyExists, table.name);
    }
    if (table.fields.empty()) {
        raiseEngine(eng::SyntaxError, QStringLiteral("a table needs at least one field"));
    }
    QStringList parts;
    if (!dialect().rowKeyDeclaration().isEmpty()) {
        parts << dialect().rowKeyDeclaration();
    }
    for (size_t i = 0; i < table.fields.size(); ++i) {
        const FieldDef& f = table.fields[i];
        checkObjectName(f.name);
        if (!isValidType(f.type)) {
            raiseEngine(eng::DataTypeConversion);
        }
        for (size_t j = 0; j < i; ++j) {
            // Duplicate field names are compared case-insensitively, so a table with "Id" and then
            // "ID" raises on the second.
            if (table.fields[j].name.compare(f.name, Qt::CaseInsensitive) == 0) {
                raiseEngine(eng::NameInvalid, f.name);
            }
        }
        QString column = columnSql(dialect(), f);
        const bool inKey = std::any_of(
            table.primaryKey.begin(), table.primaryKey.end(),
            [&](const QString& k) { return k.compare(f.name, Qt::CaseInsensitive) == 0; });
        // Key fields are NOT NULL whether or not they are marked required.
        if (inKey || f.required) {
            column += QStringLiteral(" NOT NULL");
        }
        parts << column;
    }
    auto quotedList = [&](const std::vector<QString>& names) {
        QStringList q;
        for (const auto& n : names) q << dialect().quoteIdent(n);
        return q.join(QLatin1Char(','));
    };
    if (!table.primaryKey.empty()) {
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(quotedList(table.primaryKey));
    }
    for (const auto& u : table.unique) {
        parts << QStringLiteral("UNIQUE (%1)").arg(dialect().quoteIdent(u));
    }
    // The store's table is created first; if registering it then fails, the savepoint rolls back
    // the CREATE TABLE along with the catalogue rows.
    db_.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                 .arg(dialect().quoteIdent(table.name), parts.join(',')));
    TableInfo added{addObject(table.name, kObjectTable, 0, {}), table.name, 0, {}};
    for (size_t i = 0; i < table.fields.size(); ++i) {
        addColumn(added.id, static_cast<int>(i), table.fields[i]);
        added.fields.push_back(storedField(table.fields[i]));
    }
    // Mirror updates come only after commit, so a raise above never leaves the mirror describing a
    // table the savepoint rolled back.
    change.commit();
    tables_.push_back(std::move(added));
    indexFrom(tables_.size() - 1, queries_.size());
}

void Catalog::dropTable(const QString& name) {
    Change change(*this);
    // Looked up after the Change's refresh, because a reload inside the refresh would leave an
    // earlier pointer dangling.
    const TableInfo* t = findTable(name);
    if (t == nullptr) {
        raiseEngine(eng::ObjectNotFound, name);
    }
    // Existence is checked first, so an unknown name reports ObjectNotFound rather than ReadOnly.
    refuseSystemTableChange(*this, name);
    const qint64 id = t->id;
    db_.exec(QStringLiteral("DROP TABLE %1").arg(dialect().quoteIdent(t->name)));
    auto c = db_.cached(QStringLiteral("DELETE FROM \"MSysColumns\" WHERE \"ObjectId\"=?"));
    c->bind(1, id);
    c->step();
    auto o = db_.cached(QStringLiteral("DELETE FROM \"MSysObjects\" WHERE \"Id\"=?"));
    o->bind(1, id);
    o->step();
    change.commit();
    // t is still valid here, because commit writes the version but does not reload.
    const size_t position = static_cast<size_t>(t - tables_.data());
    // The dropped name is removed before the later tables move down one place and are reindexed
    // from position onward.
    tableIndex_.remove(folded(t->name));
    tables_.erase(tables_.begin() + static_cast<std::ptrdiff_t>(position));
    indexFrom(position, queries_.size());
}

void Catalog::addField(const QString& table, const FieldDef& field) {
    Change change(*this);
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
    // The new field goes after the existing ones, so a table with three fields gives it position
    // 3.
    const int position = static_cast<int>(t->fields.size());
    db_.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                 .arg(dialect().quoteIdent(t->name), columnSql(dialect(), field)));
    addColumn(id, position, field);
    change.commit();
    // t - tables_.data() turns the const pointer back into a position so that the mirror can be
    // changed.
    tables_[static_cast<size_t>(t - tables_.data())].fields.push_back(storedField(field));
}

void Catalog::createQuery(const QString& name, const QString& sql) {
    checkNewObjectName(name);
    Change change(*this);
    if (nameTaken(name)) {
        raiseEngine(eng::AlreadyExists, name);
    }
    QueryInfo added{addObject(name, kObjectQuery, 0, sql), name, sql};
    change.commit();
    queries_.push_back(std::move(added));
    indexFrom(tables_.size(), queries_.size() - 1);
}

void Catalog::setQuerySql(const QString& name, const QString& sql) {
    Change change(*this);
    auto s = db_.cached(
        QStringLiteral("UPDATE \"MSysObjects\" SET \"SQL\"=? WHERE \"Name\"=? AND \"Type\"=5"));
    s->bind(1, sql);
    s->bind(2, name);
    s->step();
    // A missing row is not an error: the change still commits and raises the version, and the
    // mirror is left alone.
    const bool stored = db_.changes() > 0;
    change.commit();
    if (const QueryInfo* q = findQuery(name); stored && q != nullptr) {
        queries_[static_cast<size_t>(q - queries_.data())].sql = sql;
    }
}

void Catalog::dropQuery(const QString& name) {
    Change change(*this);
    const QueryInfo* q = findQuery(name);
    if (q == nullptr) {
        raiseEngine(eng::ObjectNotFound, name);
    }
    auto s =
        db_.cached(QStringLiteral("DELETE FROM \"MSysObjects\" WHERE \"Name\"=? AND \"Type\"=5"));
    s->bind(1, name);
    s->step();
    change.commit();
    const size_t position = static_cast<size_t>(q - queries_.data());
    queryIndex_.remove(folded(q->name));
    queries_.erase(queries_.begin() + static_cast<std::ptrdiff_t>(position));
    // Queries after the removed one move down a place, so they are reindexed from position onward.
    indexFrom(tables_.size(), position);
}

void refuseSystemTableChange(const Catalog& catalog, const QString& name) {
    const TableInfo* table = catalog.findTable(name);
    // An unknown name passes; only a found table that isSystemTable reports is refused.
    if (table != nullptr && isSystemTable(*table)) {
        raiseEngine(eng::ReadOnly);
    }
}

}  // namespace platform::dao
