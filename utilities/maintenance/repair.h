#pragma once
// Repair and compaction of a database through a work file beside it; the database file itself
// is only ever replaced whole, by one atomic rename.
#include <QString>
#include <functional>

#include "platform/runtime/boolean.h"
#include "utilities/maintenance/outcome.h"

namespace utilities {

class OperationView;

inline constexpr int kModeRepair = 1;
inline constexpr int kModeCompact = 2;
inline constexpr int kModeRepairAndCompact = 3;

// The work file: beside the database, its file name up to and including the name's first "."
// followed by "BAK" (Z_Vorn.mdb: Z_Vorn.BAK); empty when the file name holds no ".".
QString workFileOf(const QString& databasePath);

// Whether a work file left from before may be overwritten; false cancels the operation.
using OverwriteWorkFile = std::function<bool(const QString& workFile)>;

// The operation of a mode on the database: refused (64) for a path without a work file. A
// catalogue on a server is repaired and compacted in place by the server.
Outcome repairDatabase(const QString& databasePath, int mode, const OverwriteWorkFile& overwrite);

// The same with the window's question and boxes; blnRepairDB says only whether it was done.
Outcome runRepairDB(const QString& databasePath, const QString& title, int mode);
platform::Boolean blnRepairDB(const QString& databasePath, const QString& title, int mode);

// Each shows what came of it in the window's boxes and returns it.
Outcome Repair_Db(OperationView& view);
Outcome Compress_Db(OperationView& view);

}  // namespace utilities
