#pragma once
// The font dialog with plain values, over the platform's ChooseFontA record: the font object goes
// in through a LOGFONT and comes back updated when the user chose a font.
#include <cstdint>
#include <optional>

#include "platform/comdlg/device_context.h"
#include "platform/printer/std_font.h"
#include "platform/runtime/boolean.h"

class QWidget;

namespace utilities {

// The standard font object as the dialog reads and sets it. The printer's font description
// carries no underline, strike-out or weight; this one adds them.
struct DialogFont : platform::printer::StdFont {
    bool Underline = false;
    bool Strikethrough = false;
    std::int16_t Weight = 400;
};

// vntFlags is in and out (the flags the dialog was given, then those it returned). A device
// context asks for printer fonts; without one, the printer-fonts flag uses the current printer's,
// and screen fonts are listed otherwise. A colour asks for the effects (underline, strike-out);
// a minimum or maximum size limits the sizes. True when the user chose a font.
platform::Boolean bChooseFont(DialogFont& fnt, std::int32_t* vntFlags = nullptr,
                              platform::comdlg::HDC* vntDC = nullptr, QWidget* vntOwner = nullptr,
                              std::int32_t* vntColor = nullptr,
                              const std::optional<std::int32_t>& vntMinSize = std::nullopt,
                              const std::optional<std::int32_t>& vntMaxSize = std::nullopt);

}  // namespace utilities
