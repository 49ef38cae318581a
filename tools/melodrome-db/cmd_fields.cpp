/*
 * Defines the fields command, which opens FILE and prints each field of one table as its name,
 * type code and size, separated by tabs.
 */
#include "platform/dao/db_engine.h"
#include "tools/melodrome-db/command_list.h"

namespace melodrome_db {

Command fieldsCommand() {
    Command c;
    c.name = QStringLiteral("fields");
    c.synopsis = QStringLiteral("FILE TABLE");
    c.help = QStringLiteral(
        "Lists the fields of TABLE in the database FILE, one a line: name, type code (1 to 12)\n"
        "and size, separated by tabs.");
    c.minPositional = c.maxPositional = 2;
    c.run = [](const Arguments& a) {
        platform::dao::DBEngine engine;
        auto db = engine.Workspaces(0).OpenDatabase(enginePath(a.positional[0]), false, true);
        const auto tables = db.TableDefs();
        // A table not found in TableDefs becomes the engine's ObjectNotFound error naming that
        // table, so the lookup below only runs with a known name.
        if (tables.indexOf(a.positional[1]) < 0) {
            platform::dao::raiseEngine(platform::dao::eng::ObjectNotFound, a.positional[1]);
        }
        for (const auto& f : tables[a.positional[1]].Fields()) {
            // Each line holds the numbers Type() and Size() return, for example "Title\t10\t255".
            printOut(QStringLiteral("%1\t%2\t%3")
                         .arg(f.Name(), QString::number(f.Type()), QString::number(f.Size())));
        }
        return kDone;
    };
    return c;
}

}  // namespace melodrome_db
