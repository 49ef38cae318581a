#include "utilities/maintenance/backup_state.h"

#include "utilities/settings/path_helpers.h"

namespace utilities {

QString gstrBackupMode;
platform::Boolean gblnBackupCancelled = platform::vbTrue;

QString backupFileOf(const QString& databasePath) {
    return strPathof(databasePath) + QStringLiteral("BackupDB\\") + strBaseof(databasePath) +
           QStringLiteral(".BAK");
}

BackupProposal backupProposal(const QString& mode, const QString& databasePath) {
    if (mode == QLatin1String("Backup")) {
        return {QStringLiteral("Back up Database ") + strNameof(databasePath), databasePath,
                backupFileOf(databasePath)};
    }
    if (mode == QLatin1String("Restore")) {
        return {QStringLiteral("Restoring Database ") + strBaseof(databasePath) +
                    QStringLiteral(".BAK"),
                backupFileOf(databasePath), databasePath};
    }
    return {QStringLiteral("Back up Database"), {}, {}};
}

}  // namespace utilities
