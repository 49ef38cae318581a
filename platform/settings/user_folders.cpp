/*
 * Finds the user's documents and data folders, falling back to fixed folders under the home
 * directory when the usual source gives nothing.
 */
#include "platform/settings/user_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace platform::settings {

QString documentsFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty()) {
        dir = QDir::homePath() + QStringLiteral("/Documents");
    }
    return dir;
}

QString userDataFolder() {
    // A variable that is set but empty counts as unset.
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty()) {
        data = QDir::homePath() + QStringLiteral("/.local/share");
    }
    return data;
}

}  // namespace platform::settings
