/*
 * Defines the repair command, which only hands Repair_Db to runMaintenance. It declares FILE and
 * --yes but reads neither of them itself.
 */
#include "tools/melodrome-db/command_list.h"
#include "tools/melodrome-db/maintenance_session.h"
#include "utilities/maintenance/repair.h"

namespace melodrome_db {

Command repairCommand() {
    Command c;
    c.name = QStringLiteral("repair");
    c.synopsis = QStringLiteral("[FILE] [--yes]");
    c.help = QStringLiteral(
        "Repairs and compacts the database FILE (default: the one the Utilities program\n"
        "remembers) as the Repair button does, through the work file <name>.BAK beside it.\n"
        "A leftover work file is overwritten only with --yes. Refused while the database is\n"
        "open. Exits 0 when repaired, 1 when refused or failed.");
    c.flags = {QStringLiteral("--yes")};
    c.maxPositional = 1;
    c.run = [](const Arguments& a) {
        // Whatever status runMaintenance returns becomes the command's exit status unchanged.
        return runMaintenance(a, [](utilities::OperationView& view) { return utilities::Repair_Db(view); });
    };
    return c;
}

}  // namespace melodrome_db
