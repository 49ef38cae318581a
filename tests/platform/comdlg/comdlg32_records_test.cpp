// The comdlg32-style calls honour the records their callers fill: sizes, flags, buffers, the
// LOGFONT's pixel height and tenths of a point, and the custom colours.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QPrinter>
#include <cmath>

#include "platform/comdlg/choose_color.h"
#include "platform/comdlg/choose_font.h"
#include "platform/comdlg/file_title.h"
#include "platform/comdlg/print_dlg.h"
#include "platform/printer/printer.h"
#include "platform/ui/twips.h"
#include "tests/support/scripted_ui_host.h"

using namespace platform::comdlg;
using testing_support::ScriptedUiHost;

namespace {

// A colour dialog in which the user also changes a custom colour.
class CustomColorEditingHost : public ScriptedUiHost {
  public:
    // Sets custom colour 3 while the dialog is up, then gives the scripted answer, so ChooseColorA
    // must read the custom colours back after the dialog returns, cancel included.
    std::optional<QColor> colorDialog(const platform::ui::ColorDialogRequest& request) override {
        QColorDialog::setCustomColor(3, QColor(1, 2, 3));
        return ScriptedUiHost::colorDialog(request);
    }
};

// The record keeps a pointer to the caller's array, so custom must outlive the returned record.
CHOOSECOLOR colorRecord(CustomColors& custom, std::int32_t flags, std::int32_t rgb) {
    CHOOSECOLOR cc;
    cc.lStructSize = kChooseColorSize;
    cc.lpCustColors = &custom;
    cc.Flags = flags;
    cc.rgbResult = rgb;
    return cc;
}

}  // namespace

// COLORREF keeps red in the low byte: the answer QColor(0xAA, 0xBB, 0xCC) comes back as 0xCCBBAA,
// and 0x332211 is the starting colour 0x11, 0x22, 0x33 only when CC_RGBINIT is set; without it the
// dialog starts on black.
TEST(ChooseColorA, PassesTheRecordAndReturnsTheChoice) {
    const struct {
        const char* name;
        std::int32_t flags;
        QColor initial;
        bool fullOpen;
    } cases[] = {
        {"initial colour", CC_RGBINIT, QColor(0x11, 0x22, 0x33), false},
        {"black without CC_RGBINIT", 0, QColor(Qt::black), false},
        {"full open", CC_RGBINIT | CC_FULLOPEN, QColor(0x11, 0x22, 0x33), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host for each case, so at(0) is the request of this case alone.
        ScriptedUiHost ui;
        ui.answerColorDialog(QColor(0xAA, 0xBB, 0xCC));
        CustomColors custom;
        custom.fill(0xFFFFFF);
        // 0x0000FF has only the low byte set, so the dialog must see it as pure red.
        custom[5] = 0x0000FF;
        CHOOSECOLOR cc = colorRecord(custom, c.flags, 0x332211);
        EXPECT_EQ(ChooseColorA(cc), 1);
        EXPECT_EQ(cc.rgbResult, 0xCCBBAA);
        EXPECT_EQ(cc.Flags, c.flags);
        const auto& request = ui.colorDialogs().at(0);
        EXPECT_EQ(request.initial, c.initial);
        EXPECT_EQ(request.fullOpen, c.fullOpen);
        ASSERT_EQ(request.customColors.size(), 16);
        EXPECT_EQ(request.customColors[5], QColor(Qt::red));
        // The scripted answer leaves the custom colours alone, so the caller's array comes back
        // unchanged.
        EXPECT_EQ(custom[5], 0x0000FF);
    }
}

// The host sets QColor(1, 2, 3) as custom colour 3, which lands in the array as 0x030201; a cancel
// still returns 0 and leaves rgbResult alone.
TEST(ChooseColorA, CancelGivesZeroAndKeepsTheCustomColoursTheUserChanged) {
    CustomColorEditingHost ui;
    ui.answerColorDialog(std::nullopt);
    CustomColors custom;
    custom.fill(0xFFFFFF);
    CHOOSECOLOR cc = colorRecord(custom, CC_RGBINIT, 0x123456);
    EXPECT_EQ(ChooseColorA(cc), 0);
    EXPECT_EQ(cc.rgbResult, 0x123456);
    EXPECT_EQ(custom[3], 0x030201);
    EXPECT_EQ(custom[4], 0xFFFFFF);
}

// A size of 40 and a null custom-colour pointer are each refused before any dialog is requested.
TEST(ChooseColorA, UnusableRecordShowsNoDialog) {
    ScriptedUiHost ui;
    CustomColors custom{};
    CHOOSECOLOR wrongSize = colorRecord(custom, 0, 0);
    wrongSize.lStructSize = 40;
    CHOOSECOLOR noColours = colorRecord(custom, 0, 0);
    noColours.lpCustColors = nullptr;
    EXPECT_EQ(ChooseColorA(wrongSize), 0);
    EXPECT_EQ(ChooseColorA(noColours), 0);
    EXPECT_TRUE(ui.colorDialogs().empty());
}

namespace {

// Pads to LF_FACESIZE with zeros; a name of LF_FACESIZE bytes or more keeps no terminating zero
// here, so expected faces are built from shorter names.
std::vector<std::uint8_t> face(const QByteArray& name) {
    std::vector<std::uint8_t> bytes(LF_FACESIZE, 0);
    std::copy(name.begin(), name.begin() + std::min<qsizetype>(name.size(), LF_FACESIZE),
              bytes.begin());
    return bytes;
}

// Points to twips (times 20), then to pixels, rounded: if twipsPerPixelY() were 15, 12 points
// would give 240 / 15 = 16 pixels.
std::int32_t pixels(double points) {
    return static_cast<std::int32_t>(std::lround(points * 20 / platform::ui::twipsPerPixelY()));
}

// The record starts from a 12-point italic Courier New: a negative lfHeight in pixels, and
// iPointSize in tenths of a point (120).
class ChooseFont : public ::testing::Test {
  protected:
    ChooseFont() {
        lf.lfHeight = -pixels(12);
        lf.lfWeight = 400;
        lf.lfItalic = 1;
        lf.lfFaceName = face("Courier New");
        cf.lStructSize = kChooseFontSize;
        cf.lpLogFont = &lf;
        cf.iPointSize = 120;
        cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
        cf.rgbColors = 0x00FF00;
    }
    // Underline and strike-out are always set, so a test sees them reach the LOGFONT only when
    // CF_EFFECTS asks for them.
    static QFont font(const QString& family, double points, int weight, bool italic = false) {
        QFont f(family);
        f.setPointSizeF(points);
        f.setWeight(static_cast<QFont::Weight>(weight));
        f.setItalic(italic);
        f.setUnderline(true);
        f.setStrikeOut(true);
        return f;
    }

    ScriptedUiHost ui;
    LOGFONT lf;
    CHOOSEFONT cf;
};

}  // namespace

// 10.5 points comes back as 105 tenths; weight 700 gives BOLD_FONTTYPE, and lfItalic follows the
// answer (0), not the starting font.
TEST_F(ChooseFont, StartsOnTheLogFontAndDescribesTheChoice) {
    ui.answerFontDialog(font("DejaVu Sans", 10.5, 700));
    EXPECT_EQ(ChooseFontA(cf), 1);
    const QFont& initial = ui.fontDialogs().at(0).initial;
    EXPECT_EQ(initial.family(), "Courier New");
    EXPECT_EQ(initial.pointSize(), 12);
    EXPECT_TRUE(initial.italic());

    EXPECT_EQ(cf.iPointSize, 105);
    EXPECT_EQ(lf.lfHeight, -pixels(10.5));
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfFaceName, face("DejaVu Sans"));
    EXPECT_EQ(cf.nFontType, BOLD_FONTTYPE | SCREEN_FONTTYPE);
    EXPECT_EQ(cf.rgbColors, 0x00FF00);
    // No effects asked for: underline and strike-out stay as they were.
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfStrikeOut, 0);
}

// CF_LIMITSIZE clamps in whole points: 6 becomes 8 (80), 36 becomes 24 (240), and a zero nSizeMax
// sets no upper limit (360); without the flag the limits are ignored.
TEST_F(ChooseFont, FlagsShapeTheAnswer) {
    const struct {
        const char* name;
        std::int32_t flags;
        std::int32_t min, max;
        double chosen;
        std::int32_t pointSize;
        std::uint8_t effects;
    } cases[] = {
        {"effects", CF_EFFECTS, 0, 0, 12, 120, 1},
        {"within limits", CF_LIMITSIZE, 8, 24, 12, 120, 0},
        {"below the minimum", CF_LIMITSIZE, 8, 24, 6, 80, 0},
        {"above the maximum", CF_LIMITSIZE, 8, 24, 36, 240, 0},
        {"no maximum", CF_LIMITSIZE, 8, 0, 36, 360, 0},
        {"limits without the flag", 0, 8, 24, 36, 360, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.answerFontDialog(font("DejaVu Sans", c.chosen, 400));
        cf.Flags = CF_SCREENFONTS | c.flags;
        cf.nSizeMin = c.min;
        cf.nSizeMax = c.max;
        // The fixture lives across the loop, so the effects written by one case are cleared before
        // the next.
        lf.lfUnderline = lf.lfStrikeOut = 0;
        EXPECT_EQ(ChooseFontA(cf), 1);
        EXPECT_EQ(cf.iPointSize, c.pointSize);
        EXPECT_EQ(lf.lfUnderline, c.effects);
        EXPECT_EQ(lf.lfStrikeOut, c.effects);
        EXPECT_EQ(cf.nFontType, REGULAR_FONTTYPE | SCREEN_FONTTYPE);
    }
}

// A 40-character family is cut to 31 bytes; italic and CF_PRINTERFONTS give ITALIC_FONTTYPE with
// PRINTER_FONTTYPE.
TEST_F(ChooseFont, LongFaceNamesAreCutToLeaveTheirNul) {
    ui.answerFontDialog(font(QString(40, 'F'), 12, 400, true));
    cf.Flags = CF_PRINTERFONTS;
    EXPECT_EQ(ChooseFontA(cf), 1);
    EXPECT_EQ(lf.lfFaceName, face(QByteArray(31, 'F')));
    EXPECT_EQ(cf.nFontType, ITALIC_FONTTYPE | PRINTER_FONTTYPE);
}

// Only the cancelled call reaches the dialog: the sizes of 64 and the null lpLogFont are refused
// first, and the record keeps its 12-point Courier New.
TEST_F(ChooseFont, CancelOrAnUnusableRecordLeavesTheRecordAsItWas) {
    ui.answerFontDialog(std::nullopt);
    EXPECT_EQ(ChooseFontA(cf), 0);
    CHOOSEFONT wrongSize = cf;
    wrongSize.lStructSize = 64;
    EXPECT_EQ(ChooseFontA(wrongSize), 0);
    CHOOSEFONT noLogFont = cf;
    noLogFont.lpLogFont = nullptr;
    EXPECT_EQ(ChooseFontA(noLogFont), 0);
    EXPECT_EQ(ui.fontDialogs().size(), 1u);
    EXPECT_EQ(cf.iPointSize, 120);
    EXPECT_EQ(lf.lfHeight, -pixels(12));
    EXPECT_EQ(lf.lfFaceName, face("Courier New"));
}

// With PD_PRINTSETUP the dialog works on its own device, so the output file chosen there does not
// change the current printer, and hDC is left as given.
TEST(PrintDlgA, ShowsTheCurrentPrinterAndKeepsIt) {
    platform::printer::resetCurrentPrinter();
    const QString before = platform::printer::currentPrinter().DeviceName();
    ScriptedUiHost ui;
    QPrinter* shown = nullptr;
    ui.answerPrintDialog([&](QPrinter& p) {
        shown = &p;
        p.setOutputFileName("/tmp/elsewhere.pdf");
        return true;
    });
    ui.answerPrintDialog([](QPrinter&) { return false; });
    QPrinter device;
    PRINTDLG pd;
    pd.lStructSize = kPrintDlgSize;
    pd.Flags = PD_PRINTSETUP;
    pd.hDC = &device;
    EXPECT_EQ(PrintDlgA(pd), 1);
    EXPECT_NE(shown, &platform::printer::currentPrinter().device());
    EXPECT_EQ(platform::printer::currentPrinter().DeviceName(), before);
    EXPECT_EQ(pd.hDC, &device);
    // The second queued answer cancels, which gives 0; a size of 68 is then refused.
    EXPECT_EQ(PrintDlgA(pd), 0);
    pd.lStructSize = 68;
    EXPECT_EQ(PrintDlgA(pd), 0);
}

// The title is what follows the last slash, backslash or drive colon; a trailing separator, an
// empty path or a wildcard give -1, and a short buffer gives the size needed with its nul:
// "Z_Vorn.mdb" is 10 bytes, so 10 gives 11 and 11 fits.
TEST(GetFileTitleA, GivesTheNameOrTellsWhyNot) {
    const struct {
        const char* path;
        std::uint16_t size;
        std::int16_t result;
        QByteArray title;
    } cases[] = {
        {"C:\\DATA\\Z_Vorn.mdb", 260, 0, "Z_Vorn.mdb"},
        {"Z_Vorn.mdb", 260, 0, "Z_Vorn.mdb"},
        {"C:x.txt", 260, 0, "x.txt"},
        {"/home/ann/notes", 260, 0, "notes"},
        {"C:\\DATA\\", 260, -1, ""},
        {"", 260, -1, ""},
        {"C:\\DATA\\a*.mdb", 260, -1, ""},
        {"C:\\DATA\\Z_Vorn.mdb", 10, 11, ""},
        {"C:\\DATA\\Z_Vorn.mdb", 11, 0, "Z_Vorn.mdb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Filled with 'x' so any write shows: a success must end the title with a nul, a failure
        // must leave every byte as it was.
        QByteArray buffer(c.size, 'x');
        EXPECT_EQ(GetFileTitleA(c.path, buffer, c.size), c.result);
        if (c.result == 0) {
            EXPECT_EQ(buffer.left(c.title.size() + 1), c.title + '\0');
        } else {
            EXPECT_EQ(buffer, QByteArray(c.size, 'x'));
        }
    }
}
