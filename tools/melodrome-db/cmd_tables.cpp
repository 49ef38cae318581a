/*
 * Builds the "tables" command. It opens FILE with the extra arguments false and true, then prints
 * every TableDef followed by every QueryDef, each as its name, a tab and its kind.
 */
#include "platform/dao/catalog.h"
#include "platform/dao/db_engine.h"
#include "tools/melodrome-db/command_list.h"

namespace melodrome_db {

Command tablesCommand() {
    Command c;
    c.name = QStringLiteral("tables");
    c.synopsis = QStringLiteral("FILE");
    c.help = QStringLiteral(
        "Lists the tables and stored queries of the database FILE, one a line: the name, a tab,\n"
        "and its kind (table, system table or query).");
    c.minPositional = c.maxPositional = 1;
    c.run = [](const Arguments& a) {
        platform::dao::DBEngine engine;
        auto db = engine.Workspaces(0).OpenDatabase(enginePath(a.positional[0]), false, true);
        for (const auto& t : db.TableDefs()) {
            // A table counts as a system table only when every bit of kSystemObject is set in its
            // attributes.
            const bool system =
                (t.Attributes() & platform::dao::kSystemObject) == platform::dao::kSystemObject;
            printOut(t.Name() +
                     (system ? QStringLiteral("\tsystem table") : QStringLiteral("\ttable")));
        }
        for (const auto& q : db.QueryDefs()) printOut(q.Name() + QStringLiteral("\tquery"));
        return kDone;
    };
    return c;
}

}  // namespace melodrome_db
