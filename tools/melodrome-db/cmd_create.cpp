/*
 * Defines the create command, which makes an empty database at FILE's engine path through
 * workspace 0.
 */
#include "platform/dao/db_engine.h"
#include "tools/melodrome-db/command_list.h"

namespace melodrome_db {

Command createCommand() {
    Command c;
    c.name = QStringLiteral("create");
    c.synopsis = QStringLiteral("FILE");
    c.help = QStringLiteral("Creates an empty database FILE (refused when FILE exists).");
    c.minPositional = c.maxPositional = 1;
    c.run = [](const Arguments& a) {
        platform::dao::DBEngine engine;
        // Close is chained onto the new database, so no handle stays open. A refusal, such as an
        // existing FILE, reaches guarded as an error.
        engine.Workspaces(0).CreateDatabase(enginePath(a.positional[0])).Close();
        return kDone;
    };
    return c;
}

}  // namespace melodrome_db
