// The common dialog wrappers: plain values in, the platform's records filled as the callers
// rely on, plain values out; every dialog answered through the scripted UiHost.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QPrinter>

#include "platform/files/paths.h"
#include "platform/runtime/error.h"
#include "tests/support/error_of.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_ui_host.h"
#include "utilities/library/data/color_dialog.h"
#include "utilities/library/data/custom_colors.h"
#include "utilities/library/data/file_title.h"
#include "utilities/library/data/font_dialog.h"
#include "utilities/library/data/printer_setup.h"
#include "utilities/library/data/save_file_dialog.h"

using testing_support::ScriptedUiHost;
using namespace utilities;

namespace {

using Filters = QList<QPair<QString, QString>>;

using testing_support::errorOf;

}  // namespace

// Only the name is given: the Save request holds the single filter All (*.*) at index 1, an empty
// name and an empty title, and cancel returns 0 and empties the name.
TEST(SaveFileDialog, OmittedArgumentsShowAllFilesAndCancelEmptiesTheName) {
    ScriptedUiHost ui;
    ui.answerFileDialog(std::nullopt);
    QString name;
    EXPECT_EQ(bSaveFileDialog(name), 0);
    const auto& request = ui.fileDialogs().at(0);
    EXPECT_EQ(request.kind, platform::ui::FileDialogRequest::Kind::Save);
    EXPECT_EQ(request.filters, (Filters{{"All (*.*)", "*.*"}}));
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_TRUE(request.fileName.isEmpty());
    EXPECT_TRUE(request.title.isEmpty());
    EXPECT_TRUE(name.isEmpty());

    // On cancel, the title and flags passed by pointer are cleared as well.
    ui.answerFileDialog(std::nullopt);
    name = "C:\\report.txt";
    QString title = "report.txt";
    std::int32_t flags = 2;
    EXPECT_EQ(bSaveFileDialog(name, &title, &flags), 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(title, "");
    EXPECT_EQ(flags, 0);
}

TEST(SaveFileDialog, ChoiceComesBackAsPathTitleAndFlags) {
    ScriptedUiHost ui;
    // The dialog answers with a host path in the sandbox folder c, which the wrapper turns back
    // into a path on drive C.
    const QString hostFolder = testing_support::sandboxRoot() + "/c/out";
    ui.answerFileDialog(platform::ui::FileDialogResult{hostFolder + "/Report.txt", 2});
    QString name = "C:\\out\\draft.txt";
    QString title;
    // A hook (32), a template (64) and a bit above the platform's options are cleared.
    std::int32_t flags = 0x2 | 0x20 | 0x40 | 0x40000;
    // Filters are written as description and pattern pairs split by pipes, and the space after
    // each pipe is dropped; the initial name reaches the dialog as a host path, the overwrite
    // prompt is on, and success returns -1.
    EXPECT_EQ(
        bSaveFileDialog(name, &title, &flags, nullptr, QString("Text (*.txt)| *.txt|All| *.*"), 2,
                        QString("C:\\out"), QString("Save the report"), QString("txt")),
        -1);
    const auto& request = ui.fileDialogs().at(0);
    EXPECT_EQ(request.filters, (Filters{{"Text (*.txt)", "*.txt"}, {"All", "*.*"}}));
    EXPECT_EQ(request.filterIndex, 2);
    EXPECT_EQ(request.title, "Save the report");
    EXPECT_EQ(request.defaultExt, "txt");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.fileName, hostFolder + "/draft.txt");
    EXPECT_EQ(name, "C:\\out\\Report.txt");
    EXPECT_EQ(title, "Report.txt");
    EXPECT_EQ(flags, 0x2);
}

// A name or title of 261 characters raises error 5 before any dialog opens, and the name is left
// as it was.
TEST(SaveFileDialog, NamesLongerThanTheBufferRaiseBeforeTheDialog) {
    ScriptedUiHost ui;
    QString longName(261, 'n');
    QString shortName = "x.txt";
    QString longTitle(261, 't');
    EXPECT_EQ(errorOf([&] { bSaveFileDialog(longName); }), 5);
    EXPECT_EQ(errorOf([&] { bSaveFileDialog(shortName, &longTitle); }), 5);
    EXPECT_TRUE(ui.fileDialogs().empty());
    EXPECT_EQ(longName.size(), 261);
}

namespace {

// Each test starts with the colours as a fresh process has them.
class CustomColors : public ::testing::Test {
  protected:
    // Resets the shared custom colour table and its set flag, so each test starts with no custom
    // colour set.
    void SetUp() override {
        glngCustColors.fill(0);
        gblnCustColorsSet = platform::vbFalse;
    }
};

// A colour dialog in which the user also changes a custom colour.
class CustomColorEditingHost : public ScriptedUiHost {
  public:
    // Changes custom colour 7 inside the dialog, as a user would, so the test can check that the
    // edit is read back even after a cancel.
    std::optional<QColor> colorDialog(const platform::ui::ColorDialogRequest& request) override {
        QColorDialog::setCustomColor(7, QColor(0x10, 0x20, 0x30));
        return ScriptedUiHost::colorDialog(request);
    }
};

}  // namespace

// Entries never set read as white, 16777215; indices outside 0 to 15 read -1, and setting them is
// ignored.
TEST_F(CustomColors, StartWhiteAndKeepWhatIsSetWithinRange) {
    const struct {
        std::int16_t index;
        std::int32_t expected;
    } fresh[] = {{0, 16777215}, {15, 16777215}, {16, -1}, {-1, -1}};
    for (const auto& c : fresh) {
        EXPECT_EQ(lngCustomColor(c.index), c.expected) << c.index;
    }
    SetCustomColor(3, 0x123456);
    SetCustomColor(16, 0x654321);
    SetCustomColor(-1, 0x654321);
    EXPECT_EQ(lngCustomColor(3), 0x123456);
    EXPECT_EQ(lngCustomColor(4), 0xFFFFFF);
    EXPECT_EQ(lngCustomColor(16), -1);
}

// After one entry is set, the others still read white.
TEST_F(CustomColors, SettingOneFirstFillsTheOthersWithWhite) {
    SetCustomColor(2, 0x00FF00);
    EXPECT_EQ(lngCustomColor(1), 0xFFFFFF);
    EXPECT_EQ(lngCustomColor(2), 0x00FF00);
}

// Colours are 0xBBGGRR integers: 0x00FF00 goes in as green, custom 0x0000FF becomes QColor red,
// and the chosen blue comes back as 0xFF0000. Flag 0x2 opens the dialog fully; 0x10 and 0x100 are
// cleared, leaving 0x3.
TEST_F(CustomColors, ChooseColorPassesColourFlagsAndCustomColours) {
    ScriptedUiHost ui;
    SetCustomColor(3, 0x0000FF);
    ui.answerColorDialog(QColor(0, 0, 0xFF));
    std::int32_t color = 0x00FF00;
    std::int32_t flags = 0x1 | 0x2 | 0x10 | 0x100;  // the hook and above are cleared
    EXPECT_EQ(bChooseColor(color, &flags), -1);
    const auto& request = ui.colorDialogs().at(0);
    EXPECT_EQ(request.initial, QColor(0, 0xFF, 0));
    EXPECT_TRUE(request.fullOpen);
    EXPECT_EQ(request.customColors.at(3), QColor(0xFF, 0, 0));
    EXPECT_EQ(request.customColors.at(0), QColor(Qt::white));
    EXPECT_EQ(color, 0xFF0000);
    EXPECT_EQ(flags, 0x3);
}

// Cancel returns 0, sets the colour to -1 and zeroes the flags; custom colour 7, set to RGB 10,
// 20, 30 in the dialog, reads back as 0x302010, and untouched entries stay white.
TEST_F(CustomColors, CancelSetsTheColourToMinusOneAndKeepsEditedCustomColours) {
    CustomColorEditingHost ui;
    ui.answerColorDialog(std::nullopt);
    std::int32_t color = 0x00FF00;
    std::int32_t flags = 1;
    EXPECT_EQ(bChooseColor(color, &flags), 0);
    EXPECT_EQ(color, -1);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(lngCustomColor(7), 0x302010);
    EXPECT_EQ(lngCustomColor(6), 0xFFFFFF);
}

namespace {

// Every case starts from Courier New, 12 points, italic, with a scripted host.
class ChooseFont : public ::testing::Test {
  protected:
    ChooseFont() {
        fnt.Name = "Courier New";
        fnt.Size = 12;
        fnt.Italic = true;
    }
    DialogFont fnt;
    ScriptedUiHost ui;
};

}  // namespace

// The flags the wrapper adds: 0x1 for screen fonts unless a device context or flag 0x2 asks for
// printer fonts, 0x40 always, 0x100 when a colour is given and 0x2000 when a minimum size is
// given. Hook, template and apply bits are cleared, and 0x4000 stays. After a cancel, the device
// context, colour and font are left as they were.
TEST_F(ChooseFont, FlagsFollowTheArgumentsGiven) {
    QPrinter device;
    const struct {
        const char* name;
        std::int32_t flags;
        bool dc, color, minSize;
        std::int32_t expected;
    } cases[] = {
        {"nothing given: screen fonts", 0, false, false, false, 0x1 | 0x40},
        {"a device context: printer fonts", 0, true, false, false, 0x2 | 0x40},
        {"the printer flag alone", 0x2, false, false, false, 0x2 | 0x40},
        {"a colour: effects", 0, false, true, false, 0x1 | 0x40 | 0x100},
        {"a size: limits", 0, false, false, true, 0x1 | 0x40 | 0x2000},
        {"hook, template and apply cleared", 0x8 | 0x10 | 0x20 | 0x200 | 0x4000, false, false,
         false, 0x1 | 0x40 | 0x4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.answerFontDialog(std::nullopt);
        std::int32_t flags = c.flags;
        platform::comdlg::HDC dc = &device;
        std::int32_t color = 0xFF;
        EXPECT_EQ(
            bChooseFont(fnt, &flags, c.dc ? &dc : nullptr, nullptr, c.color ? &color : nullptr,
                        c.minSize ? std::optional<std::int32_t>(8) : std::nullopt),
            0);
        EXPECT_EQ(flags, c.expected);
        EXPECT_EQ(dc, &device);
        EXPECT_EQ(color, 0xFF);
    }
    EXPECT_EQ(fnt.Name, "Courier New");
    EXPECT_EQ(fnt.Size, 12);
}

// 12 points go out and come back; bold gives weight 700, italic is taken from the chosen font and
// so turns false, and the colour passed in is unchanged.
TEST_F(ChooseFont, TwelvePointsGoInAndComeBack) {
    QFont chosen("DejaVu Sans");
    chosen.setPointSize(12);
    chosen.setBold(true);
    chosen.setUnderline(true);
    ui.answerFontDialog(chosen);
    std::int32_t color = 0x0000FF;
    EXPECT_EQ(bChooseFont(fnt, nullptr, nullptr, nullptr, &color), -1);
    const QFont& initial = ui.fontDialogs().at(0).initial;
    EXPECT_EQ(initial.pointSize(), 12);
    EXPECT_EQ(initial.family(), "Courier New");
    EXPECT_TRUE(initial.italic());
    EXPECT_EQ(fnt.Name, "DejaVu Sans");
    EXPECT_EQ(fnt.Size, 12);
    EXPECT_TRUE(fnt.Bold);
    EXPECT_EQ(fnt.Weight, 700);
    EXPECT_FALSE(fnt.Italic);
    EXPECT_TRUE(fnt.Underline);
    EXPECT_FALSE(fnt.Strikethrough);
    EXPECT_EQ(color, 0x0000FF);
}

// The initial family name is cut to 32 characters, a 10.5 point size comes back as 10.5, and a
// font that is not bold gives weight 400.
TEST_F(ChooseFont, SizesInTenthsAndLongNamesCut) {
    QFont chosen("Liberation Serif");
    chosen.setPointSizeF(10.5);
    ui.answerFontDialog(chosen);
    fnt.Name = QString(40, 'A');
    EXPECT_EQ(bChooseFont(fnt), -1);
    EXPECT_EQ(ui.fontDialogs().at(0).initial.family(), QString(32, 'A'));
    EXPECT_EQ(fnt.Size, 10.5);
    EXPECT_FALSE(fnt.Bold);
    EXPECT_EQ(fnt.Weight, 400);
    EXPECT_EQ(fnt.Name, "Liberation Serif");
}

// Two queued answers: the first confirms, so the call returns -1 and keeps the device context
// pointer; the second, called with no arguments, cancels and returns 0.
TEST(PrinterSetup, ConfirmedOrCancelledAndTheDeviceContextKept) {
    ScriptedUiHost ui;
    ui.answerPrintDialog([](QPrinter&) { return true; });
    ui.answerPrintDialog([](QPrinter&) { return false; });
    QPrinter device;
    platform::comdlg::HDC dc = &device;
    EXPECT_EQ(bPrinterSetup({}, {}, &dc, 1, 2, 3), -1);
    EXPECT_EQ(dc, &device);
    EXPECT_EQ(bPrinterSetup(), 0);
}

// A path gives the part after its last backslash, and a bare name gives itself; a trailing
// backslash, a '?' in the name, or empty text gives empty text.
TEST(FileTitle, TheNameOrEmptyText) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"C:\\DATA\\Z_Vorn.mdb", "Z_Vorn.mdb"},
        {"Z_Vorn.mdb", "Z_Vorn.mdb"},
        {"C:\\DATA\\", ""},
        {"C:\\DATA\\Z_V?rn.mdb", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strFileTitle(c.path), c.title) << c.path;
    }
}
