/*
 * Builds the "restore" command. It resolves the database through runMaintenance and, unless --yes
 * is given, asks a person at a terminal before anything is overwritten. It then runs Restore_Db
 * with a command-line backup runner that holds the optional --from source. A "no" at the question
 * ends the operation as cancelled and skips the runner's report; otherwise the runner reports,
 * from the exit status, whether the copy was made.
 */
#include "tools/melodrome-db/backup_runner.h"
#include "tools/melodrome-db/command_list.h"
#include "tools/melodrome-db/maintenance_session.h"
#include "tools/melodrome-db/terminal_question.h"
#include "utilities/state/program_state.h"

namespace melodrome_db {

namespace {

// Restore is the one command that destroys what it replaces: a person says yes first.
bool confirmed(const QString& database) {
    // The question and the refusal both name the database the way the user would type it: a server
    // location as it stands, a file in host form.
    const QString host = shownPath(database);
    return confirmOnTerminal(
        QStringLiteral("Restoring overwrites the database %1. Go ahead?").arg(host),
        QStringLiteral("melodrome-db restore: restoring overwrites the database %1; give --yes "
                       "to go ahead")
            .arg(host));
}

}  // namespace

Command restoreCommand() {
    Command c;
    c.name = QStringLiteral("restore");
    c.synopsis = QStringLiteral("[FILE] [--from SRC] [--yes]");
    c.help = QStringLiteral(
        "Restores the database FILE (default: the one the Utilities program remembers) from\n"
        "BackupDB/<name>.BAK beside it, or from SRC, as the Restore button does: the database\n"
        "is overwritten, so it asks first on a terminal; --yes answers for a script. Refused\n"
        "while the database is open, and for a back-up that is no sound database. Exits 0\n"
        "when the copy was made, 1 when it was refused or failed; the database then holds\n"
        "what it held before.");
    c.flags = {QStringLiteral("--yes")};
    c.valueOptions = {QStringLiteral("--from")};
    c.maxPositional = 1;
    c.run = [](const Arguments& a) {
        // pathOption gives --from in the program's path form, or nullopt when it was not given.
        CommandLineBackupRunner dialog(pathOption(a, QStringLiteral("--from")), std::nullopt);
        bool asked = false;
        // runMaintenance stores the resolved path in gstrDBPath before it calls this lambda, which
        // is why the confirmation reads gstrDBPath and not the arguments.
        const int status = runMaintenance(a, [&](utilities::OperationView& view) {
            // An empty path overwrites nothing: the operation asks for a destination.
            if (!a.has(QStringLiteral("--yes")) && !utilities::gstrDBPath.isEmpty() &&
                !confirmed(utilities::gstrDBPath)) {
                // This marks that the question was refused, so the runner's report below stays
                // silent for an operation that never ran.
                asked = true;
                return utilities::Outcome::cancelled();
            }
            return utilities::Restore_Db(view, dialog);
        });
        if (!asked) {
            dialog.report(status == kDone);
        }
        return status;
    };
    return c;
}

}  // namespace melodrome_db
