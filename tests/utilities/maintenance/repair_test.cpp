/*
 * Tests the repair and compact paths at every level: the work file naming in workFileOf,
 * repairDatabase's Outcome, blnRepairDB's vbTrue/vbFalse with its own boxes, and the window
 * commands Repair_Db and Compress_Db, which also drive the view. Each test sets up the database
 * and any files beside it, queues box answers on a ScriptedUiHost and runs one entry point. It
 * then checks the boxes shown, the rows through contentOf and the exact file list of the folder,
 * which shows that no work file or journal was left behind. Other cases cover damaged files, files
 * held open, links, owners and modes, FIFOs, and leftovers of killed runs.
 */
#include "utilities/maintenance/repair.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <functional>
#include <QFileInfo>

#include <QProcess>
#include <cstdio>

#include "platform/dao/db_engine.h"
#include "platform/files/paths.h"
#include "platform/ui/msgbox.h"
#include "tests/support/other_workstation.h"
#include "tests/utilities/maintenance/maintenance_fixture.h"

using namespace utilities;
using namespace maintenance_test;
using testing_support::ScriptedUiHost;
namespace ui = platform::ui;

// The work file name is cut at the first dot of the file name, not of the whole path, and ends in
// .BAK. Z_Vorn.old.mdb in C:\music.shop gives C:\music.shop\Z_Vorn.BAK, while C:\my.app\Z_Vorn has
// a dot only in its folder and gives "".
TEST(WorkFile, CutAtTheFirstDotOfTheFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\APP\\Z_Vorn.mdb", "C:\\APP\\Z_Vorn.BAK"},
        {"C:\\john.doe\\Z_Vorn.mdb", "C:\\john.doe\\Z_Vorn.BAK"},
        {"C:\\music.shop\\Z_Vorn.old.mdb", "C:\\music.shop\\Z_Vorn.BAK"},
        {"Z_Vorn.mdb", "Z_Vorn.BAK"},
        {"C:\\my.app\\Z_Vorn", ""},
        {"C:\\APP\\Z_Vorn", ""},
        {"", ""},
    };
    for (const auto& [database, workFile] : cases) {
        EXPECT_EQ(workFileOf(database), workFile) << database;
    }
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
    // The status shows the running operation and then goes back to the plain path. There is one
    // repaint, and the busy pointer is set and then cleared.
    EXPECT_EQ(view.statuses, (std::vector<QString>{"Repairing Database " + dbPath, dbPath}));
    EXPECT_EQ(view.repaints, 1);
    EXPECT_EQ(view.busyChanges, (std::vector<bool>{true, false}));
}

// Repair tries the compaction of the database first; a damaged one must still take the way
// through the repaired copy, whatever the damage.
TEST_F(MaintenanceTest, RepairRebuildsADamagedDatabase) {
    // 3000 rows, so some survive either damage; the checks require at least one row and never more
    // than were written.
    const std::vector<std::pair<const char*, std::function<void(QFile&)>>> damages = {
        {"overwritten pages",
         [](QFile& f) {
             f.seek(f.size() / 2);
             f.write(QByteArray(8192, '\xAB'));
         }},
        {"a truncated file", [](QFile& f) { f.resize(f.size() / 2); }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        QFile::remove(hostOf("Z_Vorn.mdb"));
        makeDatabase(dbPath, 3000, "old");
        {
            QFile f(hostOf("Z_Vorn.mdb"));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            damage(f);
        }
        ScriptedUiHost ui;
        ui.answerBox(ui::vbOK);
        Repair_Db(view);
        EXPECT_EQ(ui.boxes().back().prompt, "Database successfully repaired.");
        EXPECT_TRUE(platform::dao::databaseIsSound(dbPath));
        const auto [rows, marker] = contentOf(dbPath);
        EXPECT_GT(rows, 0);
        EXPECT_LE(rows, 3000) << "rows are never invented";
        // Only the database remains in the folder, so neither the repaired copy nor any work file
        // is left.
        EXPECT_EQ(QDir(hostOf("")).entryList(QDir::Files | QDir::Hidden), QStringList{"Z_Vorn.mdb"});
    }
}

// An empty path gets the invalid-name box with one beep and then the failure box under the
// program's title, two boxes in all.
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

// Catalogues in sibling folders with dots in their names each have a work file of their own
// beside them: a file at the name the folders share before their dot (the user's, read-only)
// is neither asked about nor touched.
TEST_F(MaintenanceTest, DatabasesInDottedFoldersKeepTheirWorkFilesBesideThem) {
    // shop.BAK is the name that cutting the whole path at its first dot would give; it is made
    // read-only and must come through unchanged.
    QFile shared(hostOf("shop.BAK"));
    ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
    shared.write("the user's own file");
    shared.close();
    ASSERT_TRUE(shared.setPermissions(QFileDevice::ReadOwner));
    for (const char* folder : {"shop.one", "shop.two"}) {
        SCOPED_TRACE(folder);
        QDir().mkpath(hostOf(folder));
        const QString path = winOf(QString(folder) + "\\Z_Vorn.mdb");
        makeDatabase(path, 20, folder);
        for (int mode : {kModeRepairAndCompact, kModeCompact}) {
            // No answers are queued, since no question is expected for either folder.
            ScriptedUiHost ui;  // no question: each has a work file name of its own
            EXPECT_EQ(blnRepairDB(path, "", mode), platform::vbTrue);
            EXPECT_EQ(contentOf(path), (std::pair<int, QString>{20, folder}));
            EXPECT_EQ(QDir(hostOf(folder)).entryList(QDir::Files | QDir::Hidden),
                      QStringList{"Z_Vorn.mdb"});
        }
    }
    EXPECT_EQ(bytesOf(hostOf("shop.BAK")), "the user's own file");
    EXPECT_EQ(QDir(hostOf("")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"shop.BAK", "Z_Vorn.mdb"}));
}

// Run as the other user by the test below: compacts the database MELODROME_DOTTED_DB names.
TEST_F(MaintenanceTest, DISABLED_CompactAsTheOwner) {
    // The DISABLED_ prefix keeps the test out of normal runs. The test below starts it by name as
    // the other user, passing the POSIX path in MELODROME_DOTTED_DB and reading the printed result
    // from standard output.
    const QString database =
        platform::files::toWindowsPath(qEnvironmentVariable("MELODROME_DOTTED_DB"));
    const Outcome outcome = repairDatabase(database, kModeCompact, [](const QString&) {
        return false;
    });
    std::printf("%s %d\n", outcome.isDone() ? "compacted" : "refused", outcome.error);
}

// /home/john.doe/Z_Vorn.mdb: the owner may write the folder but not /home.
TEST_F(MaintenanceTest, CompactsInADottedFolderWhoseParentTheOwnerCannotWrite) {
    // Skipped, with the reason given, when no other user can be run.
    if (const QString why = testing_support::whyNoOtherWorkstation(); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    testing_support::SharedFolder home;
    // Mode 0755 lets others enter the shared folder but not write to it. john.doe and the database
    // are then given to the other user, so the compact must put its work files inside john.doe.
    ASSERT_EQ(::chmod(QFile::encodeName(home.filePath("")).constData(), 0755), 0);
    const QString folder = home.filePath("john.doe");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString database = folder + "/Z_Vorn.mdb";
    makeDatabase(platform::files::toWindowsPath(database), 20, "john");
    for (const QString& path : {folder, database}) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), testing_support::kOtherUid,
                          testing_support::kOtherGid),
                  0);
    }
    QProcess child;
    QProcessEnvironment env;
    env.insert("MELODROME_DOTTED_DB", database);
    testing_support::startOtherWorkstation(child, "MaintenanceTest.DISABLED_CompactAsTheOwner", env);
    // Waits up to 120000 ms for the child to finish before the check counts as failed.
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_TRUE(output.contains("compacted 0")) << output.toStdString();
    // The parent folder stays empty, so the child wrote no work file there.
    EXPECT_EQ(QDir(home.filePath("")).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Z_Vorn.mdb"});
    EXPECT_EQ(contentOf(platform::files::toWindowsPath(database)),
              (std::pair<int, QString>{20, "john"}));
}

// Nobody is asked about the second work file's name: a file that has it is left alone.
TEST_F(MaintenanceTest, RepairAndCompactNeverTouchesAFileNamedLikeTheSecondWorkFile) {
    // Z_Vorn.BAK2 is the user's file; repair and compact leaves its bytes as they were and creates
    // neither a BAK3 nor a BAK.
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
    // No to the overwrite question, then OK for the failure box that follows.
    ui.answerBox(ui::vbNo);
    ui.answerBox(ui::vbOK);
    Repair_Db(view);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].prompt,
              "The work file '" + winOf("Z_Vorn.BAK") + "' already exists; OK to overwrite");
    // The question's style is checked as the number 4.
    EXPECT_EQ(ui.boxes()[0].style, 4);
    EXPECT_EQ(ui.boxes()[1].prompt, "Database repaire failed.");
    EXPECT_EQ(bytesOf(hostOf("Z_Vorn.BAK")), "leftover");
    EXPECT_EQ(bytesOf(hostOf("Z_Vorn.mdb")), before);
}

// Yes to the leftover work file carries out every mode, also those that make only the copy's
// checks (compaction, and repair of a sound database): the leftover is replaced, never kept.
TEST_F(MaintenanceTest, LeftoverWorkFileAndYesCarriesOutEveryMode) {
    // For each mode, a new leftover and a Yes answer. The only box is that question, under the
    // title passed to blnRepairDB, and the leftover is gone afterwards.
    for (int mode : {kModeRepair, kModeCompact, kModeRepairAndCompact}) {
        SCOPED_TRACE(mode);
        QFile leftover(hostOf("Z_Vorn.BAK"));
        leftover.open(QIODevice::WriteOnly);
        leftover.write("leftover");
        leftover.close();
        ScriptedUiHost ui;
        ui.answerBox(ui::vbYes);
        EXPECT_EQ(blnRepairDB(dbPath, "Title", mode), platform::vbTrue);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, "Title");
        EXPECT_EQ(contentOf(dbPath), (std::pair<int, QString>{50, "old"}));
        EXPECT_FALSE(QFileInfo::exists(hostOf("Z_Vorn.BAK")));
    }
}

TEST_F(MaintenanceTest, DatabaseOpenElsewhereIsReportedAndStaysInPlace) {
    const QByteArray before = bytesOf(hostOf("Z_Vorn.mdb"));
    platform::dao::DBEngine engine;
    // Held open in another workspace for the whole Compress_Db call.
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
        // Adds 2000 rows with 200-character notes and then deletes them, leaving free space inside
        // the file for the compaction to give back.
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
    // No dot in the file name, so the invalid-name box comes first and then the compacting failure
    // box.
    gstrDBPath = "C:\\APP\\Z_Vorn";
    ScriptedUiHost ui;
    ui.answerBox(ui::vbOK);
    ui.answerBox(ui::vbOK);
    Compress_Db(view);
    EXPECT_EQ(ui.boxes()[0].prompt, "Invalid database name 'C:\\APP\\Z_Vorn'; unable to repair");
    EXPECT_EQ(ui.boxes()[1].prompt, "Database compacting failed.");
}

namespace {

// A few bytes changed in the middle of the file: the pages there no longer check.
void flipBits(const QString& hostPath) {
    QFile f(hostPath);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // XOR with a nonzero constant changes each of the 4096 bytes read from the middle of the file.
    const qint64 at = f.size() / 2;
    f.seek(at);
    QByteArray bytes = f.read(4096);
    for (char& b : bytes) b = static_cast<char>(b ^ 0x5A);
    f.seek(at);
    f.write(bytes);
}

}  // namespace

// Both commands put a new file in place of the database: it stays private, its owner's, and
// where a link names it, the link stays a link to the one database.
TEST_F(MaintenanceTest, RepairAndCompactKeepModeOwnerAndLinks) {
    // Only root can give the file another owner (65534:65534), so the owner checks run only then,
    // and the mode and link checks always run.
    const bool root = ::geteuid() == 0;
    const QByteArray real = QFile::encodeName(hostOf("Z_Vorn.mdb"));
    ASSERT_EQ(::chmod(real.constData(), 0600), 0);
    if (root) {
        ASSERT_EQ(::chown(real.constData(), 65534, 65534), 0);
    }
    // Link.mdb is a symbolic link to the database, so each command runs once through the real path
    // and once through the link.
    ASSERT_EQ(::symlink(real.constData(), QFile::encodeName(hostOf("Link.mdb")).constData()), 0);
    for (const auto& [name, command] :
         {std::pair<const char*, Outcome (*)(OperationView&)>{"repair", &Repair_Db},
          std::pair<const char*, Outcome (*)(OperationView&)>{"compact", &Compress_Db}}) {
        SCOPED_TRACE(name);
        for (const QString& path : {dbPath, winOf("Link.mdb")}) {
            gstrDBPath = path;
            ScriptedUiHost ui;
            ui.answerBox(ui::vbOK);
            command(view);
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_TRUE(ui.boxes()[0].prompt.startsWith("Database successfully"))
                << ui.boxes()[0].prompt.toStdString();
            // After replacement the link is still a link and still names the one database, whose
            // mode stays 0600.
            EXPECT_TRUE(QFileInfo(hostOf("Link.mdb")).isSymLink());
            struct stat st {};
            ASSERT_EQ(::stat(real.constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0600u);
            if (root) {
                EXPECT_EQ(st.st_uid, 65534u);
                EXPECT_EQ(st.st_gid, 65534u);
            }
            EXPECT_EQ(contentOf(dbPath), (std::pair<int, QString>{50, "old"}));
        }
    }
    // Skipping at the end marks the test as skipped only after every other check has run.
    if (!root) {
        GTEST_SKIP() << "the owner is checked as root only (a database of another user is needed)";
    }
}

// Work files that killed runs left beside the database are removed by the next run; a file of
// the user's that merely looks like one is not.
TEST_F(MaintenanceTest, WorkFilesOfKilledRunsAreRemovedByTheNextRepair) {
    // Two abandoned work files, each 1 MiB and last modified an hour ago. The user's file shares
    // the .~melodrome- prefix but has another tail, and it must be kept.
    const QStringList abandoned = {".~melodrome-a1B2c3", ".~melodrome-Zz9Yy8"};
    for (const QString& name : abandoned) {
        QFile f(hostOf(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1 << 20, 'w'));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                      QFileDevice::FileModificationTime);
    }
    QFile own(hostOf(".~melodrome-notes.txt"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("the user's own file");
    own.close();
    ScriptedUiHost ui;
    ui.answerBox(ui::vbOK);
    Repair_Db(view);
    EXPECT_EQ(ui.boxes()[0].prompt, "Database successfully repaired.");
    // The repair removes both abandoned files and leaves the user's file beside the database.
    EXPECT_EQ(QDir(hostOf("")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".~melodrome-notes.txt", "Z_Vorn.mdb"}));
}

// A database with damaged pages is not compacted (its copy would be as damaged): the failure
// flow, the database as it was, no work file.
TEST_F(MaintenanceTest, CompactRefusesADamagedDatabase) {
    QFile::remove(hostOf("Z_Vorn.mdb"));
    // A new 3000-row database, so the flipped bytes fall inside the file's content.
    makeDatabase(dbPath, 3000, "old");
    flipBits(hostOf("Z_Vorn.mdb"));
    const QByteArray before = bytesOf(hostOf("Z_Vorn.mdb"));
    ScriptedUiHost ui;
    ui.answerBox(ui::vbOK);
    ui.answerBox(ui::vbOK);
    Compress_Db(view);
    ASSERT_EQ(ui.boxes().size(), 2u);
    // The compaction reports error 3000 for the damaged pages, then the failure box follows. The
    // database's bytes and the folder's file list are unchanged.
    EXPECT_TRUE(ui.boxes()[0].prompt.startsWith("Error: 3000 "));
    EXPECT_EQ(ui.boxes()[1].prompt, "Database compacting failed.");
    EXPECT_EQ(bytesOf(hostOf("Z_Vorn.mdb")), before);
    EXPECT_EQ(QDir(hostOf("")).entryList(QDir::Files | QDir::Hidden), QStringList{"Z_Vorn.mdb"});
}

// A FIFO in the database's place is refused at once by both commands; nothing is left.
TEST_F(MaintenanceTest, AFifoIsRefusedWithoutWaiting) {
    QFile::remove(hostOf("Z_Vorn.mdb"));
    // The FIFO takes the database's name and mode 0600.
    ASSERT_EQ(::mkfifo(QFile::encodeName(hostOf("Z_Vorn.mdb")).constData(), 0600), 0);
    for (Outcome (*command)(OperationView&) : {&Repair_Db, &Compress_Db}) {
        ScriptedUiHost ui;
        ui.answerBox(ui::vbOK);
        ui.answerBox(ui::vbOK);
        command(view);
        ASSERT_EQ(ui.boxes().size(), 2u);
        EXPECT_TRUE(ui.boxes()[0].prompt.startsWith("Error: 75 "));
        // QDir::System is included so that the FIFO itself is listed; it must be the only entry.
        EXPECT_EQ(QDir(hostOf("")).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{"Z_Vorn.mdb"});
    }
}

// A run refused at the final replacement (here: the database is read-only) leaves the database
// as it was and no work file, so the next run does not stop at the overwrite question.
TEST_F(MaintenanceTest, ARunRefusedAtTheFinalReplacementLeavesNoWorkFile) {
    const QByteArray real = QFile::encodeName(hostOf("Z_Vorn.mdb"));
    const QByteArray before = bytesOf(hostOf("Z_Vorn.mdb"));
    // Mode 0444 makes the database read-only, so the final replacement is refused in every mode.
    ASSERT_EQ(::chmod(real.constData(), 0444), 0);
    for (int mode : {kModeRepair, kModeCompact, kModeRepairAndCompact}) {
        SCOPED_TRACE(mode);
        ScriptedUiHost ui;
        ui.answerBox(ui::vbOK);
        EXPECT_EQ(blnRepairDB(dbPath, "", mode), platform::vbFalse);
        ASSERT_EQ(ui.boxes().size(), 1u);
        // blnRepairDB shows a single error 75 box and returns vbFalse; the database is unchanged
        // and no work file is left behind.
        EXPECT_TRUE(ui.boxes()[0].prompt.startsWith("Error: 75 ")) << ui.boxes()[0].prompt.toStdString();
        EXPECT_EQ(bytesOf(hostOf("Z_Vorn.mdb")), before);
        EXPECT_EQ(QDir(hostOf("")).entryList(QDir::Files | QDir::Hidden), QStringList{"Z_Vorn.mdb"});
    }
}

// The journal SQLite keeps beside a work file of the engine's, left by a killed repair, goes
// with its work file; a work file still being written keeps its journal.
TEST_F(MaintenanceTest, JournalsOfKilledRepairsAreRemovedByTheNextRun) {
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    // The work file a1B2c3 and its journal are old, and so is the journal Qq1Ww2, which has no
    // work file. Zz9Yy8 was modified just now and counts as still being written, so it and its old
    // journal are both kept.
    const std::pair<const char*, QDateTime> files[] = {
        {".~melodrome-a1B2c3", old},    {".~melodrome-a1B2c3-journal", old},
        {".~melodrome-Qq1Ww2-journal", old},
        {".~melodrome-Zz9Yy8", QDateTime::currentDateTime()},
        {".~melodrome-Zz9Yy8-journal", old},
    };
    for (const auto& [name, modified] : files) {
        QFile f(hostOf(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("w");
        // Flushed before the time is set, so a later write cannot move the modification time
        // again.
        f.flush();
        f.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    ScriptedUiHost ui;
    ui.answerBox(ui::vbOK);
    Repair_Db(view);
    EXPECT_EQ(ui.boxes()[0].prompt, "Database successfully repaired.");
    EXPECT_EQ(QDir(hostOf("")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".~melodrome-Zz9Yy8", ".~melodrome-Zz9Yy8-journal", "Z_Vorn.mdb"}));
}
