#pragma once
// One command per file; each file gives its command here.
#include "tools/melodrome-db/cli.h"

namespace melodrome_db {

Command workgroupCommand();
Command createCommand();
Command demoCommand();
Command sqlCommand();
Command tablesCommand();
Command fieldsCommand();
Command checkCommand();
Command importCommand();
Command backupCommand();
Command restoreCommand();
Command repairCommand();
Command compactCommand();
Command migrateCommand();
Command copyCommand();

}  // namespace melodrome_db
