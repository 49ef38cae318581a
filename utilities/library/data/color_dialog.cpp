/*
 * Fills a CHOOSECOLOR record from the caller's values, shows the dialog, and copies the colour and
 * flags back, or -1 and 0 after a cancel.
 */
#include "utilities/library/data/color_dialog.h"

#include "platform/comdlg/choose_color.h"
#include "utilities/library/data/custom_colors.h"

namespace utilities {

namespace {
// Only the four lowest flag bits pass: no hook, no template.
constexpr std::int32_t kFlagMask = 15;
}  // namespace

platform::Boolean bChooseColor(std::int32_t& vntColor, std::int32_t* vntFlags, QWidget* vntOwner) {
    namespace cd = platform::comdlg;
    EnsureCustomColors();

    cd::CHOOSECOLOR cc;
    cc.lStructSize = cd::kChooseColorSize;
    cc.hwndOwner = vntOwner;
    cc.rgbResult = vntColor;
    cc.Flags = (vntFlags ? *vntFlags : 0) & kFlagMask;
    // The record points at the process-wide array, so colours edited in the dialog stay for later
    // calls and for lngCustomColor.
    cc.lpCustColors = &glngCustColors;

    const bool chosen = cd::ChooseColorA(cc) != 0;
    vntColor = chosen ? cc.rgbResult : -1;
    if (vntFlags) {
        *vntFlags = chosen ? cc.Flags : 0;
    }
    return platform::toBoolean(chosen);
}

}  // namespace utilities
