/*
 * Maps a CHOOSEFONT record and its LOGFONT onto a font-dialog request to the UI host and writes
 * the chosen font back. initialFont turns the LOGFONT's pixel height into points through
 * twipsPerPixelY, and ChooseFontA reverses that on the way out, so a size survives the round trip
 * up to rounding. limitedPoints and fontTypeOf derive the remaining outputs from the record's
 * flags.
 */
#include "platform/comdlg/choose_font.h"

#include <QFont>
#include <algorithm>
#include <cmath>

#include "platform/runtime/text_encoding.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui_host.h"

namespace platform::comdlg {

namespace {

constexpr double kTwipsPerPoint = 20.0;

// Bytes up to the first NUL, or the whole vector when it holds none.
QByteArray faceNameOf(const std::vector<std::uint8_t>& face) {
    const auto end = std::find(face.begin(), face.end(), std::uint8_t{0});
    return QByteArray(reinterpret_cast<const char*>(face.data()),
                      static_cast<qsizetype>(end - face.begin()));
}

// The face name cut to leave room for its NUL, as the platform's record holds it.
std::vector<std::uint8_t> faceBytes(const QString& family) {
    const QByteArray ansi = platform::toAnsi(family).left(LF_FACESIZE - 1);
    std::vector<std::uint8_t> face(LF_FACESIZE, 0);
    std::copy(ansi.begin(), ansi.end(), face.begin());
    return face;
}

QFont initialFont(const LOGFONT& lf) {
    QFont font(platform::fromAnsi(faceNameOf(lf.lfFaceName)));
    // The sign is dropped, then pixels become twips and twips become points: with twipsPerPixelY()
    // at 15, an lfHeight of -16 gives 16 * 15 / 20 = 12 points. A height of 0 leaves the face's
    // default size.
    const double points = std::abs(lf.lfHeight) * ui::twipsPerPixelY() / kTwipsPerPoint;
    if (points > 0) {
        font.setPointSize(std::max(1, static_cast<int>(std::lround(points))));
    }
    // A weight of 0 means no preference, so the font keeps its default; any other weight is
    // clamped to QFont's 1 to 1000 range.
    if (lf.lfWeight > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight, 1, 1000)));
    }
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

double limitedPoints(const CHOOSEFONT& cf, double points) {
    if ((cf.Flags & CF_LIMITSIZE) == 0) {
        return points;
    }
    if (cf.nSizeMax > 0) {
        points = std::min(points, static_cast<double>(cf.nSizeMax));
    }
    // Under CF_LIMITSIZE the minimum is always applied, but a minimum of 0 cannot raise a positive
    // size; with bounds 8 and 72, 100 becomes 72 and 6 becomes 8.
    return std::max(points, static_cast<double>(cf.nSizeMin));
}

std::int16_t fontTypeOf(const CHOOSEFONT& cf, const QFont& font) {
    int type = (cf.Flags & CF_PRINTERFONTS) != 0 ? PRINTER_FONTTYPE : SCREEN_FONTTYPE;
    if (font.weight() >= QFont::Bold) {
        type |= BOLD_FONTTYPE;
    }
    if (font.italic()) {
        type |= ITALIC_FONTTYPE;
    }
    // Regular is set only when the font is neither bold nor italic.
    if ((type & (BOLD_FONTTYPE | ITALIC_FONTTYPE)) == 0) {
        type |= REGULAR_FONTTYPE;
    }
    return static_cast<std::int16_t>(type);
}

}  // namespace

std::int32_t ChooseFontA(CHOOSEFONT& cf) {
    if (cf.lStructSize != kChooseFontSize || cf.lpLogFont == nullptr) {
        return 0;
    }
    LOGFONT& lf = *cf.lpLogFont;
    ui::FontDialogRequest request;
    request.owner = cf.hwndOwner;
    if ((cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0) {
        request.initial = initialFont(lf);
    }
    const auto answer = ui::host().fontDialog(request);
    if (!answer) {
        return 0;
    }
    // A font sized in pixels reports no point size, so the size the dialog started on stands in.
    const double points = limitedPoints(
        cf, answer->pointSizeF() > 0 ? answer->pointSizeF() : request.initial.pointSizeF());
    // Tenths of a point: 10.5 points is stored as 105.
    cf.iPointSize = static_cast<std::int32_t>(std::lround(points * 10));
    cf.nFontType = fontTypeOf(cf, *answer);
    // Back to negative pixels, the height without leading: 12 points at 15 twips per pixel gives
    // -16.
    lf.lfHeight =
        -static_cast<std::int32_t>(std::lround(points * kTwipsPerPoint / ui::twipsPerPixelY()));
    lf.lfWeight = answer->weight();
    lf.lfItalic = answer->italic() ? 1 : 0;
    // Without CF_EFFECTS the LOGFONT keeps the underline and strike-out it came with.
    if ((cf.Flags & CF_EFFECTS) != 0) {
        lf.lfUnderline = answer->underline() ? 1 : 0;
        lf.lfStrikeOut = answer->strikeOut() ? 1 : 0;
    }
    lf.lfFaceName = faceBytes(answer->family());
    return 1;
}

}  // namespace platform::comdlg
