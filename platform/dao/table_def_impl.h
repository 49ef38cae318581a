#pragma once
#include <memory>
#include <vector>

#include "platform/dao/catalog.h"
#include "platform/dao/table_def.h"

namespace platform::dao {

struct TableDef::Impl {
    std::shared_ptr<DatabaseImpl> db;  // empty until appended to a database's TableDefs
    QString name;
    int attributes = 0;
    std::vector<FieldDef> pending;  // fields of a definition not yet appended
};

}  // namespace platform::dao
