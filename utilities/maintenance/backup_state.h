#pragma once
// What the back-up dialog and the two copy commands share.
#include <QString>

namespace utilities {

// The back-up file of a database: its folder + "BackupDB\" + base name + ".BAK".
QString backupFileOf(const QString& databasePath);

// What the back-up dialog answers when OK is pressed.
struct BackupPaths {
    QString source;
    QString destination;
};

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
