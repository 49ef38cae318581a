#pragma once
// Back up and Restore: the back-up dialog proposes source and destination, then the source is
// copied over the destination.
#include <QString>

namespace utilities {

class OperationView;

// How a command gets its source and destination: the window shows the back-up dialog; the
// command line takes the dialog's proposals and its own options.
class BackupDialogRunner {
  public:
    virtual ~BackupDialogRunner() = default;
    // Shows the dialog for gstrBackupMode; gblnBackupCancelled then says whether OK was pressed.
    virtual void show() = 0;
    virtual QString source() const = 0;
    virtual QString destination() const = 0;
    // Closes the dialog (nothing when it is not loaded).
    virtual void close() = 0;
};

void Backup_Db(OperationView& view, BackupDialogRunner& dialog);
void Restore_Db(OperationView& view, BackupDialogRunner& dialog);

}  // namespace utilities
