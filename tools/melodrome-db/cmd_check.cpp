#include "platform/dao/repair.h"
#include "tools/melodrome-db/command_list.h"

namespace melodrome_db {

Command checkCommand() {
    Command c;
    c.name = QStringLiteral("check");
    c.synopsis = QStringLiteral("FILE");
    c.help = QStringLiteral(
        "Checks every page of the database FILE. Prints \"sound\" and exits 0, or prints\n"
        "\"damaged\" and exits 1 (repair it with the Utilities program). Refused while the\n"
        "database is open elsewhere.");
    c.minPositional = c.maxPositional = 1;
    c.run = [](const Arguments& a) {
        const bool sound = platform::dao::databaseIsSound(enginePath(a.positional[0]));
        printOut(sound ? QStringLiteral("sound") : QStringLiteral("damaged"));
        return sound ? kDone : kRefused;
    };
    return c;
}

}  // namespace melodrome_db
