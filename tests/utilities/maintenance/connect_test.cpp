#include "utilities/maintenance/connect.h"
#include "platform/comdlg/common_dialog.h"
#include "platform/dao/db_engine.h"
#include "platform/ui/msgbox.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include "tests/utilities/maintenance/maintenance_fixture.h"

using namespace utilities;
using namespace maintenance_test;
using testing_support::ScriptedUiHost;

TEST_F(MaintenanceTest, ConnectTakesTheChosenFileAsItIsAndCancelChangesNothing) {
    ScriptedUiHost ui;
    platform::comdlg::CommonDialog cmdFindFile;
    cmdFindFile.FileName = "*.mdb";
    cmdFindFile.CancelError = true;
    // The answer is in host form, and the checks expect the Windows form, so Connect_To_Db
    // converts the chosen path. Other.mdb is never created, so nothing checks that it exists.
    ui.answerFileDialog(platform::ui::FileDialogResult{hostOf("Other.mdb"), 1});
    Connect_To_Db(view, cmdFindFile);
    EXPECT_EQ(gstrDBPath, winOf("Other.mdb")) << "not checked for existence";
    EXPECT_EQ(view.status(), winOf("Other.mdb"));

    // An empty answer is a cancelled dialog: the earlier choice stays in gstrDBPath, and no box
    // appears even though CancelError is set.
    ui.answerFileDialog(std::nullopt);
    Connect_To_Db(view, cmdFindFile);
    EXPECT_EQ(gstrDBPath, winOf("Other.mdb"));
    EXPECT_TRUE(ui.boxes().empty());
    // FileName keeps the last choice in Windows form, so the second dialog opens on it, and the
    // host records it there in host form.
    EXPECT_EQ(cmdFindFile.FileName, winOf("Other.mdb")) << "a later use starts from it";
    // The first dialog starts in the current database's folder, not wherever the program runs.
    ASSERT_EQ(ui.fileDialogs().size(), 2u);
    // hostOf("") ends in a slash, and chopped(1) drops it, leaving the folder of the fixture's
    // database.
    EXPECT_EQ(ui.fileDialogs()[0].initialDir, hostOf("").chopped(1));
    EXPECT_EQ(ui.fileDialogs()[1].fileName, hostOf("Other.mdb"));
}

// A Jet file chosen: one question; Yes converts it beside the original and carries on with the
// converted file, No takes the file as chosen, as for any other file.
TEST_F(MaintenanceTest, ConnectToAJetFileOffersTheConversionOnce) {
    // Copies the sample Jet file out of the test data folder, so any conversion writes beside this
    // copy and never into the data folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(JET_DATA_DIR "/testV1997.mdb"), hostOf("Old.mdb")));
    ScriptedUiHost ui;
    platform::comdlg::CommonDialog cmdFindFile;
    cmdFindFile.CancelError = true;

    ui.answerFileDialog(platform::ui::FileDialogResult{hostOf("Old.mdb"), 1});
    // No comes first: after the one question, the path is taken unchanged and no converted file
    // appears.
    ui.answerBox(platform::ui::vbNo);
    Connect_To_Db(view, cmdFindFile);
    EXPECT_EQ(gstrDBPath, winOf("Old.mdb"));
    ASSERT_EQ(ui.boxes().size(), 1u);
    // The style is the sum of the Yes/No button flag and the question icon flag.
    EXPECT_EQ(ui.boxes()[0].style, platform::ui::vbYesNo + platform::ui::vbQuestion);
    EXPECT_TRUE(ui.boxes()[0].prompt.contains("Jet 3")) << ui.boxes()[0].prompt.toStdString();
    EXPECT_FALSE(QFile::exists(hostOf("Old converted.mdb")));

    QFile original(hostOf("Old.mdb"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The original's bytes are kept so the Yes run can be shown to leave it untouched.
    const QByteArray before = original.readAll();
    original.close();
    ui.answerFileDialog(platform::ui::FileDialogResult{hostOf("Old.mdb"), 1});
    ui.answerBox(platform::ui::vbYes);
    Connect_To_Db(view, cmdFindFile);
    // The converted copy sits in the same folder, named with " converted" after the base name and
    // before the extension: Old.mdb gives Old converted.mdb.
    EXPECT_EQ(gstrDBPath, winOf("Old converted.mdb"));
    EXPECT_EQ(view.status(), winOf("Old converted.mdb"));
    // Boxes accumulate on one host across both calls, so a total of two means one question per
    // call and nothing more.
    EXPECT_EQ(ui.boxes().size(), 2u) << "nothing more to say when every value came over";
    EXPECT_TRUE(QFileInfo(hostOf("BackupDB")).isDir()) << "its first Back up has its folder";
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before) << "the original is kept as it was";
    platform::dao::DBEngine engine;
    auto db = engine.Workspaces(0).OpenDatabase(gstrDBPath);
    // The converted database opens through the engine, and Table1 still holds the sample's two
    // rows.
    EXPECT_EQ(db.OpenRecordset("Table1").RecordCount(), 2);
    db.Close();
}

// A FIFO chosen is no Jet file: no question, and nothing waits on it.
TEST_F(MaintenanceTest, ConnectToAFifoOffersNoConversion) {
    // A named pipe under an .mdb name, with mode 0600; a blocking open for reading would wait for
    // a writer, so this test finishing shows the connect step never reads it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(hostOf("Pipe.mdb")).constData(), 0600), 0);
    ScriptedUiHost ui;
    platform::comdlg::CommonDialog cmdFindFile;
    cmdFindFile.CancelError = true;
    ui.answerFileDialog(platform::ui::FileDialogResult{hostOf("Pipe.mdb"), 1});
    Connect_To_Db(view, cmdFindFile);
    EXPECT_EQ(gstrDBPath, winOf("Pipe.mdb"));
    // No box means no conversion was offered for the pipe.
    EXPECT_TRUE(ui.boxes().empty());
}
