#pragma once
// The engine's catalog: system tables MSysObjects (tables and stored queries) and MSysColumns
// (each field's engine type code and size, in field order). The catalog describes itself, so
// its own tables appear among the table definitions as system tables.
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace platform::dao {

class Connection;
class Dialect;

inline constexpr int kSystemObject = static_cast<int>(0x80000002u);
inline constexpr int kObjectTable = 1;
inline constexpr int kObjectQuery = 5;

struct FieldDef {
    QString name;
    int type = 0;
    int size = 0;
    int attributes = 0;
    bool required = false;  // declared NOT NULL: a record without a value is refused (3314)
};

class Catalog;

struct TableInfo {
    qint64 id = 0;
    QString name;
    int attributes = 0;
    std::vector<FieldDef> fields;
    int fieldIndex(const QString& name) const;  // -1 when absent (case ignored)
};

// The engine's own tables: statements, imports and recordsets may read them, never change them.
inline bool isSystemTable(const TableInfo& table) {
    return (table.attributes & kSystemObject) == kSystemObject;
}
// Raises 3027 when name is one of the engine's own tables.
void refuseSystemTableChange(const Catalog& catalog, const QString& name);

struct QueryInfo {
    qint64 id = 0;
    QString name;
    QString sql;
};

struct TableCreate {
    QString name;
    std::vector<FieldDef> fields;
    std::vector<QString> primaryKey;
    std::vector<QString> unique;  // single-column unique constraints
};

// The catalogue in memory. A change of this connection updates the one object it changes; the
// whole catalogue is read again only when it may differ from what is held: after a rollback
// that may have undone a change, or when another connection changed it. Every change raises
// the catalogue's version number (kept by the store), so another connection's
// change shows as a version that is not ours.
class Catalog {
  public:
    explicit Catalog(Connection& connection);

    // Writes the system tables into an empty database.
    static void create(Connection& connection);
    // True when the database holds the engine's system tables.
    static bool present(Connection& connection);

    void reload();
    // Reads the catalogue again when another connection changed it since it was read.
    void refresh();
    // The outermost workspace transaction began: changes made before it cannot be rolled back.
    void transactionBegun() { changedSinceBegin_ = false; }
    // A workspace transaction was rolled back: reads the catalogue again if it was changed.
    void rolledBack();
    const std::vector<TableInfo>& tables() const { return tables_; }
    const std::vector<QueryInfo>& queries() const { return queries_; }
    const TableInfo* findTable(const QString& name) const;
    const QueryInfo* findQuery(const QString& name) const;
    // How the store this catalogue lives in writes names and types.
    const Dialect& dialect() const;

    void createTable(const TableCreate& table);
    void dropTable(const QString& name);
    void addField(const QString& table, const FieldDef& field);
    void createQuery(const QString& name, const QString& sql);
    void setQuerySql(const QString& name, const QString& sql);
    void dropQuery(const QString& name);

  private:
    class Change;
    bool nameTaken(const QString& name) const;
    qint64 addObject(const QString& name, int type, int attributes, const QString& sql);
    void addColumn(qint64 objectId, int position, const FieldDef& field);
    qint64 storedVersion();
    void indexFrom(size_t tablePosition, size_t queryPosition);

    Connection& db_;
    std::vector<TableInfo> tables_;
    std::vector<QueryInfo> queries_;
    // Case-folded name to position in tables_ or queries_.
    QHash<QString, size_t> tableIndex_;
    QHash<QString, size_t> queryIndex_;
    qint64 version_ = 0;
    bool changedSinceBegin_ = false;
};

// Raises 3125 for a name no object or field may carry.
void checkObjectName(const QString& name);
// The same for a new table or query, whose name must not begin "MSys" either: those names are
// the engine's own (its catalog, listed as system tables).
void checkNewObjectName(const QString& name);

}  // namespace platform::dao
