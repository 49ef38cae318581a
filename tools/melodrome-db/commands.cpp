/*
 * Gathers every command into one list, built on the first call of commands() and kept for the
 * program's life, in the order written here.
 */
#include "tools/melodrome-db/cli.h"
#include "tools/melodrome-db/command_list.h"

namespace melodrome_db {

const std::vector<Command>& commands() {
    static const std::vector<Command> list = {
        workgroupCommand(), createCommand(),  demoCommand(),   sqlCommand(),
        tablesCommand(),    fieldsCommand(),  checkCommand(),  importCommand(),
        backupCommand(),    restoreCommand(), repairCommand(), compactCommand(),
        migrateCommand(),   copyCommand()};
    return list;
}

}  // namespace melodrome_db
