/*
 * Makes hostFolder/BackupDB with mkpath, which also answers true when the folder already exists.
 */
#include "utilities/maintenance/backup_folder.h"

#include <QDir>

namespace utilities {

bool makeBackupFolder(const QString& hostFolder) {
    return QDir(hostFolder).mkpath(QStringLiteral("BackupDB"));
}

}  // namespace utilities
