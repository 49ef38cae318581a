/*
 * Holds the dialog's custom colours in one array that is filled with white on first use through
 * EnsureCustomColors, which every accessor calls first.
 */
#include "utilities/library/data/custom_colors.h"

namespace utilities {

namespace {
constexpr std::int32_t kWhite = 0xFFFFFF;

bool isCustomIndex(std::int16_t intIndex) {
    // The bound is the array's own size, and a negative index is outside it too, so
    // lngCustomColor(-1) gives -1.
    return intIndex >= 0 && intIndex < static_cast<std::int16_t>(glngCustColors.size());
}
}  // namespace

platform::comdlg::CustomColors glngCustColors{};
platform::Boolean gblnCustColorsSet = platform::vbFalse;

// Called directly, this resets every colour to white, even after the user has chosen some.
void InitCustomColors() {
    glngCustColors.fill(kWhite);
    gblnCustColorsSet = platform::vbTrue;
}

void EnsureCustomColors() {
    if (!platform::isTrue(gblnCustColorsSet)) {
        InitCustomColors();
    }
}

void SetCustomColor(std::int16_t intIndex, std::int32_t lngColor) {
    EnsureCustomColors();
    if (isCustomIndex(intIndex)) {
        glngCustColors[static_cast<std::size_t>(intIndex)] = lngColor;
    }
}

std::int32_t lngCustomColor(std::int16_t intIndex) {
    EnsureCustomColors();
    return isCustomIndex(intIndex) ? glngCustColors[static_cast<std::size_t>(intIndex)] : -1;
}

}  // namespace utilities
