#pragma once
// ChooseFontA: the font dialog over the CHOOSEFONT record and its LOGFONT. Heights in the
// LOGFONT are pixels of the screen (negative: the character height without leading); the point
// size travels in tenths of a point; the face name is ANSI bytes, NUL-padded.
#include <cstdint>
#include <vector>

#include "platform/comdlg/device_context.h"

class QWidget;

namespace platform::comdlg {

inline constexpr std::int32_t CF_SCREENFONTS = 0x1;
inline constexpr std::int32_t CF_PRINTERFONTS = 0x2;
inline constexpr std::int32_t CF_ENABLEHOOK = 0x8;
inline constexpr std::int32_t CF_ENABLETEMPLATE = 0x10;
inline constexpr std::int32_t CF_ENABLETEMPLATEHANDLE = 0x20;
inline constexpr std::int32_t CF_INITTOLOGFONTSTRUCT = 0x40;
inline constexpr std::int32_t CF_EFFECTS = 0x100;
inline constexpr std::int32_t CF_APPLY = 0x200;
inline constexpr std::int32_t CF_LIMITSIZE = 0x2000;

// nFontType bits.
inline constexpr std::int16_t BOLD_FONTTYPE = 0x100;
inline constexpr std::int16_t ITALIC_FONTTYPE = 0x200;
inline constexpr std::int16_t REGULAR_FONTTYPE = 0x400;
inline constexpr std::int16_t SCREEN_FONTTYPE = 0x2000;
inline constexpr std::int16_t PRINTER_FONTTYPE = 0x4000;

inline constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::vector<std::uint8_t> lfFaceName = std::vector<std::uint8_t>(LF_FACESIZE);
};

// lStructSize must be 60, the record's size on the platform.
struct CHOOSEFONT {
    std::int32_t lStructSize = 0;
    QWidget* hwndOwner = nullptr;
    HDC hDC = nullptr;
    LOGFONT* lpLogFont = nullptr;
    std::int32_t iPointSize = 0;  // tenths of a point
    std::int32_t Flags = 0;
    std::int32_t rgbColors = 0;
    std::int32_t lCustData = 0;
    std::int32_t lpfnHook = 0;
    std::int32_t lpTemplateName = 0;
    std::int32_t hInstance = 0;
    std::int32_t lpszStyle = 0;
    std::int16_t nFontType = 0;
    std::int32_t nSizeMin = 0;
    std::int32_t nSizeMax = 0;
};

inline constexpr std::int32_t kChooseFontSize = 60;

// Non-zero when the user chose a font: the LOGFONT, iPointSize and nFontType describe it. 0 when
// cancelled or when the record is unusable (wrong size, no LOGFONT); the record is then as it
// was. With CF_INITTOLOGFONTSTRUCT the dialog starts on the LOGFONT's face, height (in whole
// points, as the platform's dialog lists them) and style. Underline and strike-out are taken from
// the dialog only with CF_EFFECTS; CF_LIMITSIZE keeps the size within nSizeMin to nSizeMax (a
// bound of 0 is no bound). The dialog offers no colour, so rgbColors comes back as it went in.
std::int32_t ChooseFontA(CHOOSEFONT& cf);

}  // namespace platform::comdlg
