#pragma once
// The sixteen custom colours of the colour dialog, kept for the life of the process: white until
// first used, then whatever the user chose in the dialog.
#include <cstdint>

#include "platform/comdlg/choose_color.h"
#include "platform/runtime/boolean.h"

namespace utilities {

extern platform::comdlg::CustomColors glngCustColors;
extern platform::Boolean gblnCustColorsSet;

void InitCustomColors();
// Fills the colours with white on their first use.
void EnsureCustomColors();
// An index outside 0 to 15 is ignored.
void SetCustomColor(std::int16_t intIndex, std::int32_t lngColor);
// -1 for an index outside 0 to 15.
std::int32_t lngCustomColor(std::int16_t intIndex);

}  // namespace utilities
