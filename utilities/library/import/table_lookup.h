#pragma once
// The table lookups of the import: a table's position among the table definitions (the
// library's shared lookup), and its field names, types and sizes.
#include <QString>
#include <cstdint>

#include "platform/dao/database.h"
#include "platform/runtime/boolean.h"
#include "utilities/library/data/table_exists.h"
#include "utilities/library/import/field_list.h"

namespace utilities {

platform::Boolean IntListFields_SizeandTypeAll(platform::dao::Database& db, const QString& strTable,
                                               FieldList& fields);

}  // namespace utilities
