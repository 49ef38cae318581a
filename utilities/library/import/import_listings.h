#pragma once
// Listings of the import module: stored queries, and user tables followed by stored queries,
// with kind codes 1 (table) and 5 (query).
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/dao/database.h"
#include "platform/runtime/boolean.h"

namespace utilities {

inline constexpr std::int16_t kKindTable = 1;
inline constexpr std::int16_t kKindQuery = 5;

// With nothing to list, one element of empty text and kind 0 remains.
platform::Boolean blnListQueries(platform::dao::Database& db, QStringList& astrNames,
                                 std::vector<std::int16_t>& aintKinds);
platform::Boolean blnListUserTablesAndQueries(platform::dao::Database& db, QStringList& astrNames,
                                              std::vector<std::int16_t>& aintKinds);

}  // namespace utilities
