#pragma once
// The copies behind Back up and Restore: the source is copied over the destination through a
// temporary file and one atomic rename, so a failed copy leaves the destination as it was.
#include "utilities/maintenance/backup_state.h"
#include "utilities/maintenance/outcome.h"

namespace utilities {

// Only a sound database of the engine replaces a back-up, and the back-up it replaces is kept
// as an earlier generation (as many as the installation says; Z_Vorn.1.BAK ...).
Outcome backUpDatabase(const BackupPaths& paths);
// Only a sound database of the engine replaces the database: anything else would leave a
// database that no longer opens.
Outcome restoreDatabase(const BackupPaths& paths);

}  // namespace utilities
