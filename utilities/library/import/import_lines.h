#pragma once
// The working loop of the text import: each line of the input becomes one new record, in a
// transaction of its own on gwsCurrent, or one record of the error table saying why not.
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/runtime/boolean.h"
#include "utilities/library/import/field_list.h"

namespace utilities {

platform::Boolean blnImportFile_Sub(platform::dao::Database& db, platform::dao::Recordset& rsDest,
                                    platform::dao::Recordset& rsErrors, std::int16_t intFileNumber,
                                    const QString& strTable, const QString& strFile,
                                    std::int16_t intFieldCount, const FieldList& fields,
                                    const QString& strDelimiters);

// Told the number of each line once it is done; a command-line caller shows progress with it.
extern std::function<void(std::int32_t lngLine)> gImportProgress;

// What the last import did with its lines, kept as it goes: counting the tables afterwards
// would read every record of both.
struct ImportTally {
    std::int32_t added = 0;
    std::int32_t logged = 0;
};
extern ImportTally gImportTally;

}  // namespace utilities
