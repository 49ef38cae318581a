#include "utilities/maintenance/repair.h"
#include "platform/dao/db_engine.h"
#include "platform/ui/msgbox.h"
#include "tests/utilities/maintenance/maintenance_fixture.h"

using namespace utilities;
using namespace maintenance_test;
using testing_support::ScriptedUiHost;
namespace ui = platform::ui;

TEST(WorkFile, CutAtTheFirstDotOfTheWholePath) {
    EXPECT_EQ(workFileOf("C:\\APP\\Z_Vorn.mdb"), "C:\\APP\\Z_Vorn.BAK");
    EXPECT_EQ(workFileOf("C:\\my.app\\Z_Vorn.mdb"), "C:\\my.BAK");
    EXPECT_EQ(workFileOf("C:\\APP\\Z_Vorn"), "");
    EXPECT_EQ(workFileOf(""), "");
}

TEST_F(MaintenanceTest, RepairOfASoundDatabaseKeepsItsRowsAndLeavesNoWorkFile) {
    ScriptedUiHost ui;
    ui.answerBox(ui::vbOK);
    Repair_Db(view);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, "Database successfully repaired.");
    EXPECT_EQ(ui.boxes()[0].style, 64);
    EXPECT_EQ(ui.boxes()[0].title, "Repair Database");
    EXPECT_EQ(contentOf(dbPath), (std::pair<int, QString>{50, "old"}));
    EXPECT_TRUE(platform::dao::databaseIsSound(dbPath));
    EXPECT_FALSE(QFile::exists(hostOf("Z_Vorn.BAK")));
    EXPECT_FALSE(QFile::exists(hostOf("Z_Vorn.BAK2")));
    EXPECT_EQ(view.statuses, (std::vector<QString>{"Repairing Database " + dbPath, dbPath}));
    EXPECT_EQ(view.repaints, 1);
    EXPECT_EQ(view.busyChanges, (std::vector<bool>{true, false}));
}

TEST_F(MaintenanceTest, RepairRebuildsADamagedDatabase) {
    QFile::remove(hostOf("Z_Vorn.mdb"));
    makeDatabase(dbPath, 3000, "old");
    {
        QFile f(hostOf("Z_Vorn.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2);
        f.write(QByteArray(8192, '\xAB'));
    }
    ScriptedUiHost ui;
    ui.answerBox(ui::vbOK);
    Repair_Db(view);
    EXPECT_EQ(ui.boxes().back().prompt, "Database successfully repaired.");
    EXPECT_TRUE(platform::dao::databaseIsSound(dbPath));
    const auto [rows, marker] = contentOf(dbPath);
    EXPECT_GT(rows, 0);
    EXPECT_LE(rows, 3000) << "rows are never invented";
}

TEST_F(MaintenanceTest, EmptyPathIsAnInvalidNameThenTheFailureMessage) {
    gstrDBPath = "";
    ScriptedUiHost ui;
    ui.answerBox(ui::vbOK);
    ui.answerBox(ui::vbOK);
    Repair_Db(view);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].prompt, "Invalid database name ''; unable to repair");
    EXPECT_EQ(ui.boxes()[0].style, 48);
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(ui.boxes()[1].prompt, "Database repaire failed.");
    EXPECT_EQ(ui.boxes()[1].style, 64);
    EXPECT_EQ(ui.boxes()[1].title, "Melodrome Utilities");
}

TEST_F(MaintenanceTest, DatabaseInADottedFolderUsesAWorkFileInTheParentAndStaysInPlace) {
    QDir().mkpath(hostOf("my.app"));
    const QString path = winOf("my.app\\Z_Vorn.mdb");
    makeDatabase(path, 20, "dotted");
    ScriptedUiHost ui;
    EXPECT_EQ(blnRepairDB(path, "", kModeRepairAndCompact), platform::vbTrue);
    EXPECT_EQ(contentOf(path), (std::pair<int, QString>{20, "dotted"}));
    EXPECT_FALSE(QFile::exists(hostOf("my.BAK")));
}

// Nobody is asked about the second work file's name: a file that has it is left alone.
TEST_F(MaintenanceTest, RepairAndCompactNeverTouchesAFileNamedLikeTheSecondWorkFile) {
    QFile own(hostOf("Z_Vorn.BAK2"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("the user's own file");
    own.close();
    ScriptedUiHost ui;
    EXPECT_EQ(blnRepairDB(dbPath, "", kModeRepairAndCompact), platform::vbTrue);
    EXPECT_EQ(contentOf(dbPath), (std::pair<int, QString>{50, "old"}));
    EXPECT_EQ(bytesOf(hostOf("Z_Vorn.BAK2")), "the user's own file");
    EXPECT_FALSE(QFile::exists(hostOf("Z_Vorn.BAK3")));
    EXPECT_FALSE(QFile::exists(hostOf("Z_Vorn.BAK")));
}

TEST_F(MaintenanceTest, LeftoverWorkFileAndNoChangesNothing) {
    QFile leftover(hostOf("Z_Vorn.BAK"));
    leftover.open(QIODevice::WriteOnly);
    leftover.write("leftover");
    leftover.close();
    const QByteArray before = bytesOf(hostOf("Z_Vorn.mdb"));
    ScriptedUiHost ui;
    ui.answerBox(ui::vbNo);
    ui.answerBox(ui::vbOK);
    Repair_Db(view);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].prompt,
              "The work file '" + winOf("Z_Vorn.BAK") + "' already exists; OK to overwrite");
    EXPECT_EQ(ui.boxes()[0].style, 4);
    EXPECT_EQ(ui.boxes()[1].prompt, "Database repaire failed.");
    EXPECT_EQ(bytesOf(hostOf("Z_Vorn.BAK")), "leftover");
    EXPECT_EQ(bytesOf(hostOf("Z_Vorn.mdb")), before);
}

TEST_F(MaintenanceTest, LeftoverWorkFileAndYesRepairs) {
    QFile leftover(hostOf("Z_Vorn.BAK"));
    leftover.open(QIODevice::WriteOnly);
    leftover.write("leftover");
    leftover.close();
    ScriptedUiHost ui;
    ui.answerBox(ui::vbYes);
    EXPECT_EQ(blnRepairDB(dbPath, "Title", kModeRepair), platform::vbTrue);
    EXPECT_EQ(ui.boxes()[0].title, "Title");
    EXPECT_EQ(contentOf(dbPath), (std::pair<int, QString>{50, "old"}));
}

TEST_F(MaintenanceTest, DatabaseOpenElsewhereIsReportedAndStaysInPlace) {
    const QByteArray before = bytesOf(hostOf("Z_Vorn.mdb"));
    platform::dao::DBEngine engine;
    auto held = engine.Workspaces(0).OpenDatabase(dbPath);
    ScriptedUiHost ui;
    ui.answerBox(ui::vbOK);
    ui.answerBox(ui::vbOK);
    Compress_Db(view);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_TRUE(
        ui.boxes()[0].prompt.contains("Routine <blnRepairDB>\r\rUnable to repair the database"));
    EXPECT_EQ(ui.boxes()[0].title, "Utilities");
    EXPECT_EQ(ui.boxes()[1].prompt, "Database compacting failed.");
    EXPECT_EQ(ui.boxes()[1].title, "Melodrome Utilities");
    held.Close();
    EXPECT_EQ(bytesOf(hostOf("Z_Vorn.mdb")), before);
}

TEST_F(MaintenanceTest, CompactGivesSpaceBackAndKeepsTheName) {
    {
        platform::dao::DBEngine engine;
        auto db = engine.Workspaces(0).OpenDatabase(dbPath);
        for (int i = 0; i < 2000; ++i) {
            db.Execute(QString("INSERT INTO Tracks VALUES (%1, 'old', '%2')")
                           .arg(1000 + i)
                           .arg(QString(200, 'x')));
        }
        db.Execute("DELETE FROM Tracks WHERE Id >= 1000");
        db.Close();
    }
    const qint64 before = QFileInfo(hostOf("Z_Vorn.mdb")).size();
    ScriptedUiHost ui;
    ui.answerBox(ui::vbOK);
    Compress_Db(view);
    EXPECT_EQ(ui.boxes()[0].prompt, "Database successfully compacted.");
    EXPECT_EQ(ui.boxes()[0].title, "Compact Database");
    EXPECT_LT(QFileInfo(hostOf("Z_Vorn.mdb")).size(), before);
    EXPECT_EQ(contentOf(dbPath), (std::pair<int, QString>{50, "old"}));
    EXPECT_FALSE(QFile::exists(hostOf("Z_Vorn.BAK")));
    EXPECT_EQ(view.statuses.front(), "Compacting Database " + dbPath);
}

TEST_F(MaintenanceTest, PathWithoutADotCannotBeCompacted) {
    gstrDBPath = "C:\\APP\\Z_Vorn";
    ScriptedUiHost ui;
    ui.answerBox(ui::vbOK);
    ui.answerBox(ui::vbOK);
    Compress_Db(view);
    EXPECT_EQ(ui.boxes()[0].prompt, "Invalid database name 'C:\\APP\\Z_Vorn'; unable to repair");
    EXPECT_EQ(ui.boxes()[1].prompt, "Database compacting failed.");
}
