#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>

#include "platform/ui/twips.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_ui_host.h"
#include "utilities/settings/open_file_dialog.h"
#include "utilities/settings/path_helpers.h"

using namespace utilities;
using testing_support::ScriptedUiHost;

TEST(OpenFileDialog, TwoFilterPairsReachTheDialogAndTheChoiceComesBackInWindowsForm) {
    ScriptedUiHost ui;
    const QString host = testing_support::sandboxRoot() + "/c/song list.txt";
    ui.answerFileDialog(platform::ui::FileDialogResult{host, 2});
    QString fileName = "start.txt";
    QString fileTitle;
    std::int32_t flags = 0x1000 | 0x20 | 0x40 | 0x80 | 0x20000;
    EXPECT_EQ(bOpenFileDialog(fileName, &fileTitle, &flags, nullptr,
                              QString("Text (*.txt)| *.txt|Data (*.dat)| *.dat"), 2,
                              QString("C:\\"), QString("Pick"), QString("txt")),
              platform::vbTrue);
    ASSERT_EQ(ui.fileDialogs().size(), 1u);
    const auto& request = ui.fileDialogs()[0];
    ASSERT_EQ(request.filters.size(), 2);
    EXPECT_EQ(request.filters[1].first, "Data (*.dat)");
    EXPECT_EQ(request.filters[1].second, "*.dat");
    EXPECT_EQ(request.filterIndex, 2);
    EXPECT_EQ(request.title, "Pick");
    EXPECT_EQ(request.defaultExt, "txt");
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_EQ(fileName, "C:\\song list.txt");
    EXPECT_EQ(fileTitle, "song list.txt");
    EXPECT_EQ(flags, 0x1000) << "hook, template and high bits are cleared";
}

TEST(OpenFileDialog, CancelEmptiesNameTitleAndFlags) {
    ScriptedUiHost ui;
    ui.answerFileDialog(std::nullopt);
    QString fileName = "keep.txt";
    QString fileTitle = "keep";
    std::int32_t flags = 4;
    EXPECT_EQ(bOpenFileDialog(fileName, &fileTitle, &flags), platform::vbFalse);
    EXPECT_EQ(fileName, "");
    EXPECT_EQ(fileTitle, "");
    EXPECT_EQ(flags, 0);
    ASSERT_EQ(ui.fileDialogs().size(), 1u);
    ASSERT_EQ(ui.fileDialogs()[0].filters.size(), 1);
    EXPECT_EQ(ui.fileDialogs()[0].filters[0].first, "All (*.*)");
}

TEST(OpenFileDialog, TrimNullAndBufferPadding) {
    EXPECT_EQ(strTrimNull(QString("abc") + QChar(0) + "def" + QChar(0)), "abc");
    EXPECT_EQ(strTrimNull(QString(QChar(0))), "");
    EXPECT_EQ(padBuffer("ab").size(), 260);
    EXPECT_EQ(strTrimNull(padBuffer("ab")), "ab");
}

TEST(FormCenter, PutsTheWindowInTheMiddleOfTheScreen) {
    ScriptedUiHost ui;
    QWidget window;
    window.resize(platform::ui::twipsToPixelsX(5520), platform::ui::twipsToPixelsY(1710));
    FormCenter(&window);
    const int screenW = platform::ui::twipsToPixelsX(platform::ui::screenWidthTwips());
    const int screenH = platform::ui::twipsToPixelsY(platform::ui::screenHeightTwips());
    EXPECT_NEAR(window.frameGeometry().center().x(), screenW / 2, 2);
    EXPECT_NEAR(window.frameGeometry().center().y(), screenH / 2, 2);
}
