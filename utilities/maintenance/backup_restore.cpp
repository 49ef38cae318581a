#include "utilities/maintenance/backup_restore.h"

#include <functional>

#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "utilities/errors/show_error.h"
#include "utilities/maintenance/database_copy.h"
#include "utilities/maintenance/operation_view.h"
#include "utilities/settings/path_helpers.h"
#include "utilities/state/program_state.h"

namespace utilities {

namespace {

using Copy = std::function<Outcome(const BackupPaths&)>;

// From the dialog's answer to the finished copy, under the hourglass.
Outcome chooseAndCopy(OperationView& view, BackupDialogRunner& dialog, const QString& mode,
                      const QString& progress, const Copy& copy) {
    gstrBackupMode = mode;
    gblnBackupCancelled = platform::vbTrue;
    const std::optional<BackupPaths> paths = dialog.choose();
    if (!paths) {
        return Outcome::cancelled();
    }
    BusyView busy(view);
    view.setStatus(progress);
    return copy(*paths);
}

// What the window shows of the outcome.
void show(const Outcome& outcome, OperationView& view, BackupDialogRunner& dialog) {
    switch (outcome.kind) {
        case Outcome::Kind::Done:
            dialog.close();
            platform::ui::MsgBox(QStringLiteral("Database successfully copied."),
                                 platform::ui::vbInformation, QStringLiteral("Back up Database"));
            view.setStatus(gstrDBPath);
            return;
        case Outcome::Kind::Cancelled:
            view.setStatus(gstrDBPath);
            return;
        case Outcome::Kind::Refused:
        case Outcome::Kind::Failed:
            if (outcome.error == platform::err::PathNotFound) {
                view.setStatus(gstrDBPath);
                dialog.close();
                platform::ui::MsgBox(QStringLiteral("The source or destination path is not "
                                                    "valid. Please check and try again."),
                                     platform::ui::vbCritical,
                                     QStringLiteral("Back up Database ") + strNameof(gstrDBPath));
                return;
            }
            view.setStatus({});
            dialog.close();
            ShowError(platform::errorNumber16(outcome.error), "cmdBackup_Click",
                      outcome.description, {});
            return;
    }
}

Outcome copyCommand(OperationView& view, BackupDialogRunner& dialog, const QString& mode,
                    const QString& progress, const Copy& copy) {
    Outcome outcome;
    try {
        outcome = chooseAndCopy(view, dialog, mode, progress, copy);
    } catch (const platform::RuntimeError& e) {
        // A file dialog cancelled on the way ends the command without a word.
        if (e.number() == platform::err::DialogCancelled) {
            return Outcome::cancelled();
        }
        outcome = Outcome::of(e);
    }
    show(outcome, view, dialog);
    return outcome;
}

}  // namespace

Outcome Backup_Db(OperationView& view, BackupDialogRunner& dialog) {
    return copyCommand(view, dialog, QStringLiteral("Backup"),
                       QStringLiteral("Creating back up..."), backUpDatabase);
}

Outcome Restore_Db(OperationView& view, BackupDialogRunner& dialog) {
    return copyCommand(view, dialog, QStringLiteral("Restore"), QStringLiteral("Restoring..."),
                       restoreDatabase);
}

}  // namespace utilities
