#pragma once
// An open database: its table definitions and stored queries, recordsets over them, Jet-style
// SQL statements. While it is open the file holds a share lock of the files layer, so the file
// cannot be copied, deleted or renamed from anywhere.
#include <QString>
#include <memory>

#include "platform/dao/collection.h"
#include "platform/dao/query_def.h"
#include "platform/dao/recordset.h"
#include "platform/dao/table_def.h"

namespace platform::dao {

class DatabaseImpl;

class Database {
  public:
    Database() = default;
    explicit Database(std::shared_ptr<DatabaseImpl> impl) : d_(std::move(impl)) {}

    QString Name() const;
    Collection<TableDef> TableDefs() const;
    Collection<QueryDef> QueryDefs() const;
    // type 0 takes the default: table type for a table, dynaset otherwise.
    Recordset OpenRecordset(const QString& source, int type = 0, int options = 0);
    TableDef CreateTableDef(const QString& name) const;
    QueryDef CreateQueryDef(const QString& name, const QString& sql);
    // Runs an action statement (or stored action query); the number of records affected.
    int Execute(const QString& sql, int options = 0);
    void Close();
    bool isOpen() const;

    const std::shared_ptr<DatabaseImpl>& impl() const { return d_; }

  private:
    DatabaseImpl& open() const;
    std::shared_ptr<DatabaseImpl> d_;
};

}  // namespace platform::dao
