#pragma once
// Loading a delimited text file into an existing table: refused lines go to the error table
// "KORVA Import Errors", which is created when the database lacks it.
#include <QString>

#include "platform/dao/database.h"
#include "platform/runtime/boolean.h"

namespace utilities {

// Each character of strDelimiters separates fields. Runs on gwsCurrent: blnOpenDB comes first.
platform::Boolean blnImportFile(platform::dao::Database& db, const QString& strFile,
                                const QString& strTable, const QString& strDelimiters);

}  // namespace utilities
