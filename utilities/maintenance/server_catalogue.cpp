#include "utilities/maintenance/server_catalogue.h"

#include "platform/dao/location.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"
#include "platform/settings/installation_settings.h"
#include "utilities/settings/path_helpers.h"

namespace utilities {

namespace {

// Empty for a location the engine refuses (one holding a password): it is never shown.
QString serverCatalogueName(const QString& databasePath) {
    try {
        return platform::dao::catalogueName(*platform::dao::databaseLocation(databasePath).server);
    } catch (const platform::RuntimeError&) {
        return {};
    }
}

}  // namespace

QString catalogueDisplayName(const QString& databasePath) {
    return platform::dao::isServerLocation(databasePath) ? serverCatalogueName(databasePath)
                                                         : strNameof(databasePath);
}

QString serverBackupFile(const QString& databasePath) {
    // A name of the server's may hold what a file name cannot.
    QString name = serverCatalogueName(databasePath);
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("catalogue");
    return platform::files::toWindowsPath(platform::settings::backupFolder()) +
           QStringLiteral("\\BackupDB\\") + name + QStringLiteral(".BAK");
}

QString catalogueFolder(const QString& databasePath) {
    return strPathof(platform::dao::isServerLocation(databasePath) ? serverBackupFile(databasePath)
                                                                   : databasePath);
}

}  // namespace utilities
