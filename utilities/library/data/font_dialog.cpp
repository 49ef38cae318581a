/*
 * Runs the platform's font dialog for a DialogFont. First the flags are settled from which
 * optional arguments were given. Then the font is turned into a LOGFONT, and a CHOOSEFONT record
 * pointing at it is filled and shown. The font, flags and colour are written back only when the
 * user chooses a font; a cancel leaves the flags as the settling step left them.
 */
#include "utilities/library/data/font_dialog.h"

#include <QPrinter>

#include "platform/comdlg/choose_font.h"
#include "platform/printer/printer.h"
#include "platform/runtime/conversions.h"
#include "platform/ui/twips.h"
#include "utilities/library/data/byte_buffers.h"
#include "utilities/settings/open_file_dialog.h"

namespace utilities {

namespace {

namespace cd = platform::comdlg;

// Hook, template, template handle and apply: the wrapper offers none of them.
constexpr std::int32_t kClearedFlags = 568;
constexpr double kTwipsPerPoint = 20.0;

cd::LOGFONT logFontOf(const DialogFont& fnt) {
    cd::LOGFONT lf;
    // LOGFONT heights are in pixels, and negative here: a 12-point font is 240 twips, which at 15
    // twips per pixel gives lfHeight -16.
    lf.lfHeight = -platform::CLng(
        platform::Variant(fnt.Size * kTwipsPerPoint / platform::ui::twipsPerPixelY()));
    lf.lfWeight = fnt.Weight;
    lf.lfItalic = fnt.Italic ? 1 : 0;
    lf.lfUnderline = fnt.Underline ? 1 : 0;
    lf.lfStrikeOut = fnt.Strikethrough ? 1 : 0;
    QString name = fnt.Name;
    StringToBytes(lf.lfFaceName, name);
    return lf;
}

}  // namespace

platform::Boolean bChooseFont(DialogFont& fnt, std::int32_t* vntFlags, cd::HDC* vntDC,
                              QWidget* vntOwner, std::int32_t* vntColor,
                              const std::optional<std::int32_t>& vntMinSize,
                              const std::optional<std::int32_t>& vntMaxSize) {
    std::int32_t flags = vntFlags ? *vntFlags : 0;
    cd::HDC dc = nullptr;
    if (vntDC) {
        dc = *vntDC;
        // A caller's device context always means printer fonts, whatever flags came in.
        flags |= cd::CF_PRINTERFONTS;
    } else if ((flags & cd::CF_PRINTERFONTS) != 0) {
        // When printer fonts are asked for without a context, the current printer's device is
        // used.
        dc = &platform::printer::currentPrinter().device();
    }
    if ((flags & cd::CF_PRINTERFONTS) == 0) {
        // Screen fonts are added only when printer fonts are not asked for.
        flags |= cd::CF_SCREENFONTS;
    }
    if (vntColor) {
        flags |= cd::CF_EFFECTS;
    }
    if (vntMinSize || vntMaxSize) {
        flags |= cd::CF_LIMITSIZE;
    }
    // CF_INITTOLOGFONTSTRUCT makes the dialog start from lf. The cleared bits are removed even
    // when the caller set them.
    flags = (flags | cd::CF_INITTOLOGFONTSTRUCT) & ~kClearedFlags;
    // The caller sees the settled flags here, even if the dialog is then cancelled.
    if (vntFlags) {
        *vntFlags = flags;
    }

    cd::LOGFONT lf = logFontOf(fnt);
    cd::CHOOSEFONT cf;
    cf.lStructSize = cd::kChooseFontSize;
    cf.hwndOwner = vntOwner;
    cf.hDC = dc;
    cf.lpLogFont = &lf;
    // iPointSize is in tenths of a point: 10.5 points gives 105.
    cf.iPointSize = platform::CLng(platform::Variant(10 * fnt.Size));
    cf.Flags = flags;
    cf.rgbColors = vntColor ? *vntColor : 0;
    // Zero when not given; CF_LIMITSIZE was set only when at least one of the two exists.
    cf.nSizeMin = vntMinSize.value_or(0);
    cf.nSizeMax = vntMaxSize.value_or(0);

    // A zero return covers both a cancel and a failure. They are not told apart, and nothing is
    // written back.
    if (cd::ChooseFontA(cf) == 0) {
        return platform::vbFalse;
    }
    if (vntFlags) {
        *vntFlags = cf.Flags;
    }
    if (vntColor) {
        *vntColor = cf.rgbColors;
    }
    // Bold comes from the font type the dialog reports; lf's weight goes to Weight separately.
    fnt.Bold = (cf.nFontType & cd::BOLD_FONTTYPE) != 0;
    fnt.Italic = lf.lfItalic != 0;
    fnt.Strikethrough = lf.lfStrikeOut != 0;
    fnt.Underline = lf.lfUnderline != 0;
    fnt.Weight = static_cast<std::int16_t>(lf.lfWeight);
    // Converted back from tenths: 105 gives 10.5.
    fnt.Size = cf.iPointSize / 10.0;
    // The face name's buffer is NUL-padded; the name ends at its first NUL.
    fnt.Name = strTrimNull(strFromBytes(lf.lfFaceName));
    return platform::vbTrue;
}

}  // namespace utilities
