#pragma once
// A table's position among the database's table definitions: the lookup that the listings and
// the import share.
#include <QString>
#include <cstdint>

#include "platform/dao/database.h"

namespace utilities {

// Position of the table (letter case ignored, system and attached tables included) or -1. An
// error while looking ends the program after its report.
std::int16_t blnTableExists(platform::dao::Database& db, const QString& strTable);

}  // namespace utilities
