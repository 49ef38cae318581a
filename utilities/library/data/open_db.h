#pragma once
// Opening any database in a chosen workspace; refusals are explained to the user by intErrorDB,
// who may try again as often as wanted.
#include <QString>
#include <cstdint>

#include "platform/runtime/boolean.h"

namespace utilities {

// Sets gwsCurrent to the workspace and, on success, gdbCurrent to the database.
platform::Boolean blnOpenDB(const QString& strDatabase, platform::Boolean blnExclusive,
                            platform::Boolean blnReadOnly, std::int16_t intWorkspace);

}  // namespace utilities
