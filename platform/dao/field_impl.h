#pragma once
#include <memory>

#include "platform/dao/catalog.h"
#include "platform/dao/field.h"

namespace platform::dao {

struct Field::Impl {
    FieldDef def;
    std::weak_ptr<RecordsetImpl> recordset;  // empty for a field of a table definition
    RecordsetImpl* owner = nullptr;          // valid while recordset has not expired
    int index = -1;
};

}  // namespace platform::dao
