#pragma once
// Repair and compaction of a database through a work file beside it; the database file itself
// is only ever replaced whole, by one atomic rename.
#include <QString>

#include "platform/runtime/boolean.h"

namespace utilities {

class OperationView;

inline constexpr int kModeRepair = 1;
inline constexpr int kModeCompact = 2;
inline constexpr int kModeRepairAndCompact = 3;

// The work file: the path up to and including its first "." followed by "BAK"; empty when the
// path holds no ".".
QString workFileOf(const QString& databasePath);

platform::Boolean blnRepairDB(const QString& databasePath, const QString& title, int mode);

void Repair_Db(OperationView& view);
void Compress_Db(OperationView& view);

}  // namespace utilities
