#pragma once
// A catalogue on a server as the maintenance commands see it: it has a name but no folder, so
// its back-ups go under the installation's back-up folder and no work file stands beside it.
#include <QString>

namespace utilities {

// The name titles show: the file's name with its extension, or the server catalogue's name.
QString catalogueDisplayName(const QString& databasePath);

// BackupDB\<name>.BAK under the back-up folder of the installation settings, in the form the
// programs hold paths.
QString serverBackupFile(const QString& databasePath);

// Where file dialogs about the catalogue start: the file's folder, or for a catalogue on a
// server the folder its back-ups go to.
QString catalogueFolder(const QString& databasePath);

}  // namespace utilities
