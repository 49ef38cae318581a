#include "utilities/library/data/printer_setup.h"

#include "platform/comdlg/print_dlg.h"

namespace utilities {

// Shows the print set-up dialog, seeded with the caller's device context when one is given. The
// dialog's device context is copied back only when PrintDlgA returns nonzero. On a zero result,
// whether a cancel or a failure, *vntDC keeps the value it had.
platform::Boolean bPrinterSetup(const platform::Variant&, const platform::Variant&,
                                platform::comdlg::HDC* vntDC, const platform::Variant&,
                                const platform::Variant&, const platform::Variant&,
                                const platform::Variant&, const platform::Variant&,
                                const platform::Variant&, const platform::Variant&) {
    namespace cd = platform::comdlg;
    cd::PRINTDLG pd;
    pd.lStructSize = cd::kPrintDlgSize;
    if (vntDC) {
        pd.hDC = *vntDC;
    }
    pd.Flags = cd::PD_PRINTSETUP;
    if (cd::PrintDlgA(pd) == 0) {
        return platform::vbFalse;
    }
    if (vntDC) {
        *vntDC = pd.hDC;
    }
    return platform::vbTrue;
}

}  // namespace utilities
