#pragma once
// What the back-up dialog and the two copy commands share.
#include <QString>

#include "platform/runtime/boolean.h"

namespace utilities {

// "Backup" or "Restore": which command opened the back-up dialog.
extern QString gstrBackupMode;
// True from the moment the dialog opens until OK is pressed.
extern platform::Boolean gblnBackupCancelled;

// The back-up file of a database: its folder + "BackupDB\" + base name + ".BAK".
QString backupFileOf(const QString& databasePath);

struct BackupProposal {
    QString caption;
    QString source;
    QString destination;
};
// What OK checks: both boxes filled. An empty one is named in a box ("Select a source file.")
// and the answer is false.
bool backupPathsComplete(const QString& source, const QString& destination);

// The dialog's proposals for the current mode and database; empty boxes for an unknown mode.
BackupProposal backupProposal(const QString& mode, const QString& databasePath);

}  // namespace utilities
