/*
 * Defines the backup command: runMaintenance runs the shared Backup_Db operation, and a
 * CommandLineBackupRunner answers in place of the dialog. The runner is given no source, so
 * choose() always takes the proposed source. When --to is given, it replaces the proposed
 * destination.
 */
#include "tools/melodrome-db/backup_runner.h"
#include "tools/melodrome-db/command_list.h"
#include "tools/melodrome-db/maintenance_session.h"

namespace melodrome_db {

Command backupCommand() {
    Command c;
    c.name = QStringLiteral("backup");
    c.synopsis = QStringLiteral("[FILE] [--to DEST] [--yes]");
    c.help = QStringLiteral(
        "Backs the database FILE (default: the one the Utilities program remembers) up to\n"
        "BackupDB/<name>.BAK beside it, or to DEST, as the Back up button does. The folder\n"
        "BackupDB must exist (melodrome-db demo makes it). Only a sound database is copied:\n"
        "a damaged one is refused and the existing back-up kept; the back-up replaced is kept\n"
        "as <name>.1.BAK (installation setting BackupGenerations). What a box would say goes\n"
        "to standard error, then the file written or the folder missing; exits 0 when the\n"
        "copy was made, 1 when it was refused or failed.");
    c.flags = {QStringLiteral("--yes")};
    c.valueOptions = {QStringLiteral("--to")};
    c.maxPositional = 1;
    c.run = [](const Arguments& a) {
        CommandLineBackupRunner dialog(std::nullopt, pathOption(a, QStringLiteral("--to")));
        const int status = runMaintenance(a, [&](utilities::OperationView& view) {
            return utilities::Backup_Db(view, dialog);
        });
        // report must come after the run because it reads the paths that choose() stored. A status
        // of kDone prints the line naming the file written; any other status prints the lines for
        // missing folders.
        dialog.report(status == kDone);
        return status;
    };
    return c;
}

}  // namespace melodrome_db
