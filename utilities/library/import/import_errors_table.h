#pragma once
// The error table of the text import: one record for every refused line, saying why.
#include <QString>

#include "platform/dao/database.h"
#include "platform/runtime/boolean.h"

namespace utilities {

extern const QString kImportErrorsTable;  // "KORVA Import Errors"

platform::Boolean blnCreateKORVAImportErrors(platform::dao::Database& db);

}  // namespace utilities
