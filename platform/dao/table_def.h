#pragma once
// A table definition. A new one (Database::CreateTableDef) collects fields until it is appended
// to the database's TableDefs; an appended one reads the catalog and appending a field adds a
// column to the table.
#include <QString>
#include <memory>

#include "platform/dao/collection.h"
#include "platform/dao/field.h"

namespace platform::dao {

class DatabaseImpl;

class TableDef {
  public:
    TableDef() = default;
    QString Name() const;
    int Attributes() const;
    Collection<Field> Fields() const;
    // A new field for this definition (not yet appended).
    Field CreateField(const QString& name, int type, int size = 0) const;

    struct Impl;
    explicit TableDef(std::shared_ptr<Impl> impl) : d_(std::move(impl)) {}
    Impl& impl() const;

  private:
    std::shared_ptr<Impl> d_;
};

}  // namespace platform::dao
