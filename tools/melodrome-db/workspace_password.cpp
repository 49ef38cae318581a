/*
 * Returns the installation's workspace password, unless the installation settings report an
 * ignored file. In that case it prints the warning, prefixed with the command's name, and returns
 * nothing.
 */
#include "tools/melodrome-db/workspace_password.h"

#include "platform/settings/installation_settings.h"
#include "tools/melodrome-db/cli.h"

namespace melodrome_db {

std::optional<QString> installationWorkspacePassword(const QString& command) {
    const QString warning = platform::settings::ignoredSettingsWarning();
    if (!warning.isEmpty()) {
        printError(QStringLiteral("melodrome-db %1: %2 No workgroup file is made with it.")
                       .arg(command, warning));
        return std::nullopt;
    }
    return platform::settings::workspacePassword();
}

}  // namespace melodrome_db
