/*
 * Shows the print dialog on a scratch printer named after the current printer and reports only
 * whether the user confirmed; nothing is written back into the record.
 */
#include "platform/comdlg/print_dlg.h"

#include <QPrinter>

#include "platform/printer/printer.h"
#include "platform/ui/ui_host.h"

namespace platform::comdlg {

std::int32_t PrintDlgA(PRINTDLG& pd) {
    if (pd.lStructSize != kPrintDlgSize) {
        return 0;
    }
    QPrinter scratch(QPrinter::HighResolution);
    scratch.setPrinterName(printer::currentPrinter().device().printerName());
    return ui::host().printDialog(scratch, pd.hwndOwner) ? 1 : 0;
}

}  // namespace platform::comdlg
