/*
 * The window's Repair and Compact commands over the current database, gstrDBPath. Each runs
 * through runWorkFileOperation, which shows the busy pointer and a progress status around
 * runRepairDB and then sets the status back to the bare path. A success or failure box follows. An
 * error escaping all of this clears the status, is shown, and is returned as an Outcome.
 */
#include "platform/runtime/app.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "utilities/errors/show_error.h"
#include "utilities/maintenance/operation_view.h"
#include "utilities/maintenance/repair.h"
#include "utilities/program_title.h"
#include "utilities/state/program_state.h"

namespace utilities {

namespace ui = platform::ui;

namespace {

// Runs the operation of a mode under the hourglass with a progress text and one repaint.
Outcome runWorkFileOperation(OperationView& view, const QString& progress, int mode) {
    // Declared outside the busy scope so that it outlives BusyView; the pointer is restored before
    // the status is reset and before any box.
    Outcome outcome;
    {
        BusyView busy(view);
        view.setStatus(progress + gstrDBPath);
        view.repaintNow();
        // An empty title goes to runRepairDB's own question and error boxes.
        outcome = runRepairDB(gstrDBPath, QString(), mode);
    }
    view.setStatus(gstrDBPath);
    return outcome;
}

}  // namespace

Outcome Repair_Db(OperationView& view) {
    try {
        // Repair uses the combined mode, which tries a plain compaction first.
        const Outcome outcome =
            runWorkFileOperation(view, QStringLiteral("Repairing Database "), kModeRepairAndCompact);
        if (outcome.isDone()) {
            ui::MsgBox(QStringLiteral("Database successfully repaired."), ui::vbInformation,
                       QStringLiteral("Repair Database"));
        } else {
            // Every outcome other than Done reaches this box, Cancelled included. runRepairDB has
            // already shown its own box for refusals and failures.
            ui::MsgBox(QStringLiteral("Database repaire failed."), ui::vbInformation,
                       programTitle());
        }
        return outcome;
    } catch (const platform::RuntimeError& e) {
        // The progress text would otherwise stay on the status line.
        view.setStatus({});
        ui::MsgBox(e.description(), ui::vbCritical, platform::exeName());
        return Outcome::of(e);
    }
}

Outcome Compress_Db(OperationView& view) {
    try {
        const Outcome outcome =
            runWorkFileOperation(view, QStringLiteral("Compacting Database "), kModeCompact);
        if (outcome.isDone()) {
            ui::MsgBox(QStringLiteral("Database successfully compacted."), ui::vbInformation,
                       QStringLiteral("Compact Database"));
        } else {
            ui::MsgBox(QStringLiteral("Database compacting failed."), ui::vbInformation,
                       programTitle());
        }
        return outcome;
    } catch (const platform::RuntimeError& e) {
        view.setStatus({});
        ShowError(platform::errorNumber16(e.number()), "cmdCompress_Click", e.description(), {});
        return Outcome::of(e);
    }
}

}  // namespace utilities
