#pragma once
// Record locks for code that edits records: take the engine's lock on the current record before
// changing it, free it afterwards. A lock another user holds becomes a Retry/Cancel question, so
// the user decides how long to wait. An empty title captions the boxes with the program's name.
#include <QString>

#include "platform/dao/recordset.h"
#include "platform/runtime/boolean.h"

namespace utilities {

// True when the current record is in edit mode, and so locked.
platform::Boolean blnGetTableLock(platform::dao::Recordset& rs, const QString& strTitle);
platform::Boolean blnGetDynasetLock(platform::dao::Recordset& rs, const QString& strTitle);

// Leaves the current record and comes back to it (an edit in progress is dropped), then lets
// the engine free its read locks. True when the lock has been released.
platform::Boolean blnFreeTableLock(platform::dao::Recordset& rs, const QString& strTitle);
platform::Boolean blnFreeDynasetLock(platform::dao::Recordset& rs, const QString& strTitle);

}  // namespace utilities
