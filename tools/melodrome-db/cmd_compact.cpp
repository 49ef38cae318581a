/*
 * Defines the compact command, which only hands Compress_Db to runMaintenance. It declares FILE
 * and --yes but reads neither of them itself.
 */
#include "tools/melodrome-db/command_list.h"
#include "tools/melodrome-db/maintenance_session.h"
#include "utilities/maintenance/repair.h"

namespace melodrome_db {

Command compactCommand() {
    Command c;
    c.name = QStringLiteral("compact");
    c.synopsis = QStringLiteral("[FILE] [--yes]");
    c.help = QStringLiteral(
        "Compacts the database FILE (default: the one the Utilities program remembers) as the\n"
        "Compact button does, through the work file <name>.BAK beside it. A leftover work\n"
        "file is overwritten only with --yes. Refused while the database is open. Exits 0 when\n"
        "compacted, 1 when refused or failed.");
    c.flags = {QStringLiteral("--yes")};
    c.maxPositional = 1;
    c.run = [](const Arguments& a) {
        // Whatever status runMaintenance returns becomes the command's exit status unchanged.
        return runMaintenance(a, [](utilities::OperationView& view) { return utilities::Compress_Db(view); });
    };
    return c;
}

}  // namespace melodrome_db
