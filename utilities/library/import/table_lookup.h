#pragma once
// The table lookups of the import: a table's position among the table definitions, and its
// field names, types and sizes.
#include <QString>
#include <cstdint>

#include "platform/dao/database.h"
#include "platform/runtime/boolean.h"
#include "utilities/library/import/field_list.h"

namespace utilities {

// Position of the table (letter case ignored, system and attached tables included) or -1.
std::int16_t blnTableExists(platform::dao::Database& db, const QString& strTable);
platform::Boolean IntListFields_SizeandTypeAll(platform::dao::Database& db, const QString& strTable,
                                               FieldList& fields);

}  // namespace utilities
