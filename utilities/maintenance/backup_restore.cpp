#include "utilities/maintenance/backup_restore.h"

#include "platform/dao/integrity.h"
#include "platform/files/atomic_replace.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "utilities/errors/show_error.h"
#include "utilities/maintenance/backup_state.h"
#include "utilities/maintenance/operation_view.h"
#include "utilities/settings/path_helpers.h"
#include "utilities/shell/globals.h"

namespace utilities {

namespace {

// check: what the copy must be before it replaces the destination.
void copyCommand(OperationView& view, BackupDialogRunner& dialog, const QString& mode,
                 const QString& progress, const platform::files::CopyCheck& check = {}) {
    try {
        gstrBackupMode = mode;
        gblnBackupCancelled = platform::vbTrue;
        dialog.show();
        if (!platform::isTrue(gblnBackupCancelled)) {
            BusyView busy(view);
            view.setStatus(progress);
            // Into a temporary file beside the destination, then one atomic rename: a failed or
            // interrupted copy leaves the destination as it was, never half overwritten.
            platform::files::copyFileAtomically(dialog.source(), dialog.destination(),
                                                platform::files::CopyFlush::Now, check);
            dialog.close();
            platform::ui::MsgBox(QStringLiteral("Database successfully copied."),
                                 platform::ui::vbInformation, QStringLiteral("Back up Database"));
        }
        view.setStatus(gstrDBPath);
    } catch (const platform::RuntimeError& e) {
        if (e.number() == platform::err::DialogCancelled) {
            return;
        }
        if (e.number() == platform::err::PathNotFound) {
            view.setStatus(gstrDBPath);
            dialog.close();
            platform::ui::MsgBox(
                QStringLiteral(
                    "The source or destination path is not valid. Please check and try again."),
                platform::ui::vbCritical,
                QStringLiteral("Back up Database ") + strNameof(gstrDBPath));
            return;
        }
        view.setStatus({});
        dialog.close();
        ShowError(platform::errorNumber16(e.number()), "cmdBackup_Click", e.description(), {});
    }
}

}  // namespace

void Backup_Db(OperationView& view, BackupDialogRunner& dialog) {
    copyCommand(view, dialog, QStringLiteral("Backup"), QStringLiteral("Creating back up..."));
}

void Restore_Db(OperationView& view, BackupDialogRunner& dialog) {
    // A back-up replaces the database only when it is a sound database of the engine: anything
    // else would leave a database that no longer opens.
    copyCommand(view, dialog, QStringLiteral("Restore"), QStringLiteral("Restoring..."),
                [&dialog](const QString& hostCopy) {
                    platform::dao::requireSoundDatabaseFile(hostCopy, dialog.source());
                });
}

}  // namespace utilities
