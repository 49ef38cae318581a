/*
 * Builds the "workgroup" command. It picks an account and a password, then calls
 * createWorkgroupFile on the engine form of FILE. By default it uses the built-in account name
 * with the installation's workspace password. --user together with --password-stdin names another
 * account and reads that account's password from standard input.
 */
#include <QTextStream>

#include "platform/dao/workgroup.h"
#include "tools/melodrome-db/command_list.h"
#include "tools/melodrome-db/workspace_password.h"

namespace melodrome_db {

Command workgroupCommand() {
    Command c;
    c.name = QStringLiteral("workgroup");
    c.synopsis = QStringLiteral("FILE [--user NAME --password-stdin]");
    c.help = QStringLiteral(
        "Creates the workgroup security file FILE holding the account \"Melodrome\" with the\n"
        "installation's workspace password. --user NAME with --password-stdin creates another\n"
        "account, its password read from the first line of standard input. Without them the\n"
        "command is refused when an installation file is ignored (others may read it).");
    c.flags = {QStringLiteral("--password-stdin")};
    c.valueOptions = {QStringLiteral("--user")};
    c.minPositional = c.maxPositional = 1;
    c.run = [](const Arguments& a) {
        QString user = QStringLiteral("Melodrome");
        QString password;
        // Comparing the two presences with != refuses exactly one of them given alone; giving both
        // or neither passes.
        if (a.values.contains(QStringLiteral("--user")) !=
            a.has(QStringLiteral("--password-stdin"))) {
            printError(
                QStringLiteral("melodrome-db workgroup: --user and --password-stdin go together"));
            return kBadUsage;
        }
        if (a.has(QStringLiteral("--password-stdin"))) {
            user = a.values.value(QStringLiteral("--user"));
            QTextStream in(stdin);
            // Only the first line is read, without its newline; an input that is already at its
            // end gives an empty password.
            password = in.readLine();
        } else if (const auto installed =
                       installationWorkspacePassword(QStringLiteral("workgroup"))) {
            password = *installed;
        } else {
            // installationWorkspacePassword has already printed the reason, so only the refusal
            // status is returned here.
            return kRefused;
        }
        platform::dao::createWorkgroupFile(enginePath(a.positional[0]), user, password);
        return kDone;
    };
    return c;
}

}  // namespace melodrome_db
