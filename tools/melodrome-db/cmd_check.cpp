/*
 * Defines the check command, which asks the store chosen for FILE's engine path whether the
 * database is sound and turns the answer into output and an exit status. It catches engine errors
 * itself, so its refusal line puts FILE, as typed, ahead of the engine's message.
 */
#include "platform/dao/store/store.h"
#include "platform/runtime/error.h"
#include "platform/settings/installation_settings.h"
#include "tools/melodrome-db/command_list.h"

namespace melodrome_db {

Command checkCommand() {
    Command c;
    c.name = QStringLiteral("check");
    c.synopsis = QStringLiteral("FILE");
    c.help = QStringLiteral(
        "Checks every page of the database FILE (on a server: the server's checks of every\n"
        "table, amcheck where the database has it). Prints \"sound\" and exits 0, or prints\n"
        "\"damaged\" and exits 1 (repair it with the Utilities program). Refused while the\n"
        "database is open elsewhere.");
    c.minPositional = c.maxPositional = 1;
    c.run = [](const Arguments& a) {
        platform::settings::warnOfIgnoredSettings();
        const QString& file = a.positional[0];
        bool sound = false;
        try {
            // enginePath stays inside the try because converting the path can raise the same kind
            // of error as the check itself.
            const QString database = enginePath(file);
            sound = platform::dao::storeFor(database).isSound(database);
        } catch (const platform::RuntimeError& e) {
            // Some refusals (a file of another kind) do not say which file they refused.
            printError(QStringLiteral("melodrome-db check: %1: %2 (error %3)")
                           .arg(file, asTyped(e.description(), a), QString::number(e.number())));
            return kRefused;
        }
        printOut(sound ? QStringLiteral("sound") : QStringLiteral("damaged"));
        // A damaged database prints "damaged" and still exits 1, so a script can rely on the exit
        // status alone.
        return sound ? kDone : kRefused;
    };
    return c;
}

}  // namespace melodrome_db
