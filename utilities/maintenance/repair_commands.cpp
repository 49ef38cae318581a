#include "platform/runtime/app.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "utilities/errors/show_error.h"
#include "utilities/maintenance/operation_view.h"
#include "utilities/maintenance/repair.h"
#include "utilities/program_title.h"
#include "utilities/shell/globals.h"

namespace utilities {

namespace ui = platform::ui;

namespace {

// Runs blnRepairDB in a mode under the hourglass with a progress text and one repaint.
bool runWorkFileOperation(OperationView& view, const QString& progress, int mode) {
    bool ok = false;
    {
        BusyView busy(view);
        view.setStatus(progress + gstrDBPath);
        view.repaintNow();
        ok = platform::isTrue(blnRepairDB(gstrDBPath, QString(), mode));
    }
    view.setStatus(gstrDBPath);
    return ok;
}
}  // namespace

void Repair_Db(OperationView& view) {
    try {
        if (runWorkFileOperation(view, QStringLiteral("Repairing Database "),
                                 kModeRepairAndCompact)) {
            ui::MsgBox(QStringLiteral("Database successfully repaired."), ui::vbInformation,
                       QStringLiteral("Repair Database"));
        } else {
            ui::MsgBox(QStringLiteral("Database repaire failed."), ui::vbInformation,
                       programTitle());
        }
    } catch (const platform::RuntimeError& e) {
        view.setStatus({});
        ui::MsgBox(e.description(), ui::vbCritical, platform::exeName());
    }
}

void Compress_Db(OperationView& view) {
    try {
        if (runWorkFileOperation(view, QStringLiteral("Compacting Database "), kModeCompact)) {
            ui::MsgBox(QStringLiteral("Database successfully compacted."), ui::vbInformation,
                       QStringLiteral("Compact Database"));
        } else {
            ui::MsgBox(QStringLiteral("Database compacting failed."), ui::vbInformation,
                       programTitle());
        }
    } catch (const platform::RuntimeError& e) {
        view.setStatus({});
        ShowError(platform::errorNumber16(e.number()), "cmdCompress_Click", e.description(), {});
    }
}

}  // namespace utilities
