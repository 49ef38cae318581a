#pragma once
// PrintDlgA: the print and printer set-up dialogs over the PRINTDLG record. The dialog starts on
// the current printer and works on a copy of it: as on the platform, the choice is the caller's
// to apply, and the current printer stays as it is.
#include <cstdint>

#include "platform/comdlg/device_context.h"

class QWidget;

namespace platform::comdlg {

inline constexpr std::int32_t PD_PRINTSETUP = 0x40;

// lStructSize must be 66, the record's size on the platform.
struct PRINTDLG {
    std::int32_t lStructSize = 0;
    QWidget* hwndOwner = nullptr;
    std::int32_t hDevMode = 0;
    std::int32_t hDevNames = 0;
    HDC hDC = nullptr;  // not replaced: no device context is handed out
    std::int32_t Flags = 0;
    std::int16_t nFromPage = 0;
    std::int16_t nToPage = 0;
    std::int16_t nMinPage = 0;
    std::int16_t nMaxPage = 0;
    std::int16_t nCopies = 0;
    std::int32_t hInstance = 0;
    std::int32_t lCustData = 0;
    std::int32_t lpfnPrintHook = 0;
    std::int32_t lpfnSetupHook = 0;
    std::int32_t lpPrintTemplateName = 0;
    std::int32_t lpSetupTemplateName = 0;
    std::int32_t hPrintTemplate = 0;
    std::int32_t hSetupTemplate = 0;
};

inline constexpr std::int32_t kPrintDlgSize = 66;

// Non-zero when the user confirmed the dialog; 0 when cancelled or for a record of the wrong
// size.
std::int32_t PrintDlgA(PRINTDLG& pd);

}  // namespace platform::comdlg
