#pragma once
// The engine's catalog: system tables MSysObjects (tables and stored queries) and MSysColumns
// (each field's engine type code and size, in field order). The catalog describes itself, so
// its own tables appear among the table definitions as system tables.
#include <QString>
#include <optional>
#include <vector>

namespace platform::dao {

class Connection;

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

class Catalog {
  public:
    explicit Catalog(Connection& connection);

    // Writes the system tables into an empty database.
    static void create(Connection& connection);
    // True when the database holds the engine's system tables.
    static bool present(Connection& connection);

    void reload();
    const std::vector<TableInfo>& tables() const { return tables_; }
    const std::vector<QueryInfo>& queries() const { return queries_; }
    const TableInfo* findTable(const QString& name) const;
    const QueryInfo* findQuery(const QString& name) const;

    void createTable(const TableCreate& table);
    void dropTable(const QString& name);
    void addField(const QString& table, const FieldDef& field);
    void createQuery(const QString& name, const QString& sql);
    void setQuerySql(const QString& name, const QString& sql);
    void dropQuery(const QString& name);

  private:
    bool nameTaken(const QString& name) const;
    qint64 addObject(const QString& name, int type, int attributes, const QString& sql);
    void addColumn(qint64 objectId, int position, const FieldDef& field);

    Connection& db_;
    std::vector<TableInfo> tables_;
    std::vector<QueryInfo> queries_;
};

// Raises 3125 for a name no object or field may carry.
void checkObjectName(const QString& name);

}  // namespace platform::dao
