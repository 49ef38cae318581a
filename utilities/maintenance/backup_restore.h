#pragma once
// Back up and Restore: the back-up dialog proposes source and destination, then the source is
// copied over the destination.
#include <QString>
#include <optional>

#include "utilities/maintenance/backup_state.h"
#include "utilities/maintenance/outcome.h"

namespace utilities {

class OperationView;

// How a command gets its source and destination: the window shows the back-up dialog; the
// command line takes the dialog's proposals and its own options.
class BackupDialogRunner {
  public:
    virtual ~BackupDialogRunner() = default;
    // Asks for the paths of gstrBackupMode's copy: what was chosen when OK was pressed, nothing
    // when the dialog was cancelled.
    virtual std::optional<BackupPaths> choose() = 0;
    // Closes the dialog (nothing when it is not loaded).
    virtual void close() = 0;
};

// Each shows what came of it in the window's boxes and returns it.
Outcome Backup_Db(OperationView& view, BackupDialogRunner& dialog);
Outcome Restore_Db(OperationView& view, BackupDialogRunner& dialog);

}  // namespace utilities
