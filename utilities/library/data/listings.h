#pragma once
// The structure of an open database for pick lists and import set-up: every table (the engine's
// system tables included) and query with a kind code, and a table's field names and type codes.
// The arrays are the caller's; a routine that fills them gives them exactly one element per
// entry listed.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/dao/database.h"
#include "platform/runtime/boolean.h"

namespace utilities {

// Tables with kind 1 in collection order, then queries with kind 5. On an error the arrays keep
// what was stored so far and the result is False.
platform::Boolean blnListTablesAndQueries(platform::dao::Database& db, QStringList& astrNames,
                                          std::vector<std::int16_t>& aintTypes);

// False, with the arrays untouched, when there is no such table (letter case ignored). An error
// while listing ends the program after its report.
platform::Boolean IntListFieldsAll(platform::dao::Database& db, const QString& strTable,
                                   QStringList& astrFields);
platform::Boolean IntListFieldsandTypeAll(platform::dao::Database& db, const QString& strTable,
                                          QStringList& astrFields,
                                          std::vector<std::int16_t>& aintTypes);

}  // namespace utilities
