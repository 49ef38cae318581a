#include "tools/melodrome-db/backup_runner.h"
#include "tools/melodrome-db/command_list.h"
#include "tools/melodrome-db/maintenance_session.h"

namespace melodrome_db {

Command restoreCommand() {
    Command c;
    c.name = QStringLiteral("restore");
    c.synopsis = QStringLiteral("[FILE] [--from SRC] [--yes]");
    c.help = QStringLiteral(
        "Restores the database FILE (default: the one the Utilities program remembers) from\n"
        "BackupDB/<name>.BAK beside it, or from SRC, as the Restore button does: the database\n"
        "is overwritten. Refused while the database is open, and for a back-up that is no sound\n"
        "database. Exits 0 when the copy was made, 1 when it was refused or failed; the\n"
        "database then holds what it held before.");
    c.flags = {QStringLiteral("--yes")};
    c.valueOptions = {QStringLiteral("--from")};
    c.maxPositional = 1;
    c.run = [](const Arguments& a) {
        CommandLineBackupRunner dialog(pathOption(a, QStringLiteral("--from")), std::nullopt);
        return runMaintenance(
            a, QStringLiteral("Database successfully copied."),
            [&](utilities::OperationView& view) { utilities::Restore_Db(view, dialog); });
    };
    return c;
}

}  // namespace melodrome_db
