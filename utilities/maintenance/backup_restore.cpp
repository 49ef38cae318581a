/*
 * Back up and Restore run the same command, differing only in mode, status text and copy function.
 * copyCommand lets chooseAndCopy set the shared mode and cancelled flag, ask the dialog for paths
 * and run the copy under a busy view. It turns a runtime error into an Outcome and hands the
 * result to show, which closes the dialog and reports success or failure.
 */
#include "utilities/maintenance/backup_restore.h"

#include <functional>
#include <optional>

#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "utilities/errors/show_error.h"
#include "utilities/maintenance/database_copy.h"
#include "utilities/maintenance/operation_view.h"
#include "utilities/maintenance/server_catalogue.h"
#include "utilities/settings/path_helpers.h"
#include "utilities/state/program_state.h"

namespace utilities {

namespace {

using Copy = std::function<Outcome(const BackupPaths&)>;

// From the dialog's answer to the finished copy, which sets the hourglass (busy) for it.
Outcome chooseAndCopy(OperationView& view, BackupDialogRunner& dialog, const QString& mode,
                      const QString& progress, const Copy& copy, std::optional<BusyView>& busy) {
    gstrBackupMode = mode;
    // The flag is set before the dialog opens and is not cleared here.
    gblnBackupCancelled = platform::vbTrue;
    const std::optional<BackupPaths> paths = dialog.choose();
    if (!paths) {
        return Outcome::cancelled();
    }
    // The hourglass starts only once paths are chosen; it lives in the caller's optional, so show
    // decides when it goes.
    busy.emplace(view);
    view.setStatus(progress);
    return copy(*paths);
}

// What the window shows of the outcome. The success box is shown under the hourglass, which
// goes only after it; a failure sets the pointer back first, before any box.
void show(const Outcome& outcome, OperationView& view, BackupDialogRunner& dialog,
          std::optional<BusyView>& busy) {
    if (outcome.kind == Outcome::Kind::Done) {
        dialog.close();
        platform::ui::MsgBox(QStringLiteral("Database successfully copied."),
                             platform::ui::vbInformation, QStringLiteral("Back up Database"));
        busy.reset();
        view.setStatus(gstrDBPath);
        return;
    }
    busy.reset();
    if (outcome.kind == Outcome::Kind::Cancelled) {
        view.setStatus(gstrDBPath);
        return;
    }
    // A path that is not found gets its own box, and the status returns to the database path; any
    // other error clears the status and goes to ShowError.
    if (outcome.error == platform::err::PathNotFound) {
        view.setStatus(gstrDBPath);
        dialog.close();
        platform::ui::MsgBox(QStringLiteral("The source or destination path is not "
                                            "valid. Please check and try again."),
                             platform::ui::vbCritical,
                             QStringLiteral("Back up Database ") + catalogueDisplayName(gstrDBPath));
        return;
    }
    view.setStatus({});
    dialog.close();
    ShowError(platform::errorNumber16(outcome.error), "cmdBackup_Click", outcome.description, {});
}

Outcome copyCommand(OperationView& view, BackupDialogRunner& dialog, const QString& mode,
                    const QString& progress, const Copy& copy) {
    // Declared here so that it outlives chooseAndCopy and still stands when show runs.
    std::optional<BusyView> busy;
    Outcome outcome;
    try {
        outcome = chooseAndCopy(view, dialog, mode, progress, copy, busy);
    } catch (const platform::RuntimeError& e) {
        // A file dialog cancelled on the way ends the command without a word.
        if (e.number() == platform::err::DialogCancelled) {
            // This return skips show, so the dialog is not closed here and the status is not
            // reset.
            return Outcome::cancelled();
        }
        // Any other runtime error becomes a failed outcome and is shown like one that the copy
        // returned.
        outcome = Outcome::of(e);
    }
    show(outcome, view, dialog, busy);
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
