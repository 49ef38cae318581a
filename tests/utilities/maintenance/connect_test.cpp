#include "utilities/maintenance/connect.h"
#include "platform/comdlg/common_dialog.h"
#include "tests/utilities/maintenance/maintenance_fixture.h"

using namespace utilities;
using namespace maintenance_test;
using testing_support::ScriptedUiHost;

TEST_F(MaintenanceTest, ConnectTakesTheChosenFileAsItIsAndCancelChangesNothing) {
    ScriptedUiHost ui;
    platform::comdlg::CommonDialog cmdFindFile;
    cmdFindFile.FileName = "*.mdb";
    cmdFindFile.CancelError = true;
    ui.answerFileDialog(platform::ui::FileDialogResult{hostOf("Other.mdb"), 1});
    Connect_To_Db(view, cmdFindFile);
    EXPECT_EQ(gstrDBPath, winOf("Other.mdb")) << "not checked for existence";
    EXPECT_EQ(view.status(), winOf("Other.mdb"));

    ui.answerFileDialog(std::nullopt);
    Connect_To_Db(view, cmdFindFile);
    EXPECT_EQ(gstrDBPath, winOf("Other.mdb"));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(cmdFindFile.FileName, winOf("Other.mdb")) << "a later use starts from it";
    // The first dialog starts in the current database's folder, not wherever the program runs.
    ASSERT_EQ(ui.fileDialogs().size(), 2u);
    EXPECT_EQ(ui.fileDialogs()[0].initialDir, hostOf("").chopped(1));
    EXPECT_EQ(ui.fileDialogs()[1].fileName, hostOf("Other.mdb"));
}
