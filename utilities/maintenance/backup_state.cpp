/*
 * Derives the back-up file of a database, the dialog's caption and proposed paths for each mode,
 * and the check that OK makes of the two paths.
 */
#include "utilities/maintenance/backup_state.h"

#include "platform/dao/location.h"
#include "platform/ui/msgbox.h"
#include "utilities/maintenance/server_catalogue.h"
#include "utilities/settings/path_helpers.h"

namespace utilities {

QString backupFileOf(const QString& databasePath) {
    // Server locations take their back-up file from serverBackupFile instead of a folder beside
    // the file.
    if (platform::dao::isServerLocation(databasePath))
        return serverBackupFile(databasePath);
    return strPathof(databasePath) + QStringLiteral("BackupDB\\") + strBaseof(databasePath) +
           QStringLiteral(".BAK");
}

BackupProposal backupProposal(const QString& mode, const QString& databasePath) {
    if (mode == QLatin1String("Backup")) {
        return {QStringLiteral("Back up Database ") + catalogueDisplayName(databasePath),
                databasePath, backupFileOf(databasePath)};
    }
    if (mode == QLatin1String("Restore")) {
        // Restore swaps the pair, so the back-up file is copied over the database, and the caption
        // names the back-up's base name with ".BAK".
        return {QStringLiteral("Restoring Database ") + strBaseof(backupFileOf(databasePath)) +
                    QStringLiteral(".BAK"),
                backupFileOf(databasePath), databasePath};
    }
    return {QStringLiteral("Back up Database"), {}, {}};
}

bool backupPathsComplete(const QString& source, const QString& destination) {
    const QString caption = QStringLiteral("Back up Database");
    // The source is checked first, so at most one box shows.
    if (source.isEmpty()) {
        platform::ui::MsgBox(QStringLiteral("Select a source file."), platform::ui::vbInformation,
                             caption);
        return false;
    }
    if (destination.isEmpty()) {
        platform::ui::MsgBox(QStringLiteral("Select a destination file."),
                             platform::ui::vbInformation, caption);
        return false;
    }
    return true;
}

}  // namespace utilities
