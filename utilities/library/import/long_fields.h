#pragma once
// The whole content of one long field (Memo or Long Binary) of the current record to a file and
// back, in pieces, so neither side holds it in one piece of memory.
#include <QString>

#include "platform/dao/recordset.h"
#include "platform/runtime/boolean.h"

namespace utilities {

// The file ends up holding exactly the field's content.
platform::Boolean blnTableToFile(platform::dao::Recordset& rs, const QString& strField,
                                 const QString& strFile);
platform::Boolean blnFileToTable(platform::dao::Recordset& rs, const QString& strField,
                                 const QString& strFile);

}  // namespace utilities
