/*
 * Checks the back-up and restore commands and their dialog. Table cases compare the caption,
 * source and destination frmBackup proposes from gstrBackupMode and gstrDBPath, which are set
 * before the dialog is built. MaintenanceTest cases run Backup_Db or Restore_Db while a
 * ScriptedUiHost answers the modal dialog, mostly through pressOk, and queued boxes, then inspect
 * the recorded boxes, the view's status and busy history, and the files on disk. Failures must
 * leave the database, back-up and back-up folder as they were; later cases cover damaged input,
 * kept generations, planted links and server catalogues.
 */
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include "platform/dao/db_engine.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"
#include "platform/settings/installation_settings.h"
#include "platform/ui/msgbox.h"
#include "tests/support/planted_link.h"
#include "tests/utilities/maintenance/maintenance_fixture.h"
#include "utilities/maintenance/backup_restore.h"
#include "utilities/maintenance/backup_state.h"
#include "utilities/maintenance/frm_backup.h"

using namespace utilities;
using namespace maintenance_test;
using testing_support::ScriptedUiHost;
namespace ui = platform::ui;

namespace {

// One proposal row: test-name suffix, the mode and database path put in, then the title and the
// two boxes the dialog must show.
struct ProposalCase {
    const char* name;
    const char* mode;
    const char* db;
    const char* caption;
    const char* source;
    const char* destination;
};

class BackupProposals : public ::testing::TestWithParam<ProposalCase> {};

// Presses OK in the back-up dialog, as the user would with the proposals as they stand.
int pressOk(QDialog& d) {
    // The modal dialog handed in is taken to be a frmBackup; result() reads what the OK click set.
    auto& dialog = static_cast<frmBackup&>(d);
    dialog.cmdOk->click();
    return dialog.result();
}

}  // namespace

TEST_P(BackupProposals, CaptionSourceAndDestination) {
    const ProposalCase& c = GetParam();
    gstrBackupMode = c.mode;
    gstrDBPath = c.db;
    frmBackup dialog;
    EXPECT_EQ(dialog.windowTitle(), c.caption);
    EXPECT_EQ(dialog.txtSource->text(), c.source);
    EXPECT_EQ(dialog.txtDestination->text(), c.destination);
}

// Back up proposes <folder>\BackupDB\<name>.BAK, so C:\APP\Z_Vorn.mdb gives
// C:\APP\BackupDB\Z_Vorn.BAK; restore swaps source and destination, an empty path still yields the
// BackupDB\.BAK shape, and an unknown mode leaves both boxes empty.
INSTANTIATE_TEST_SUITE_P(
    Table, BackupProposals,
    ::testing::Values(
        ProposalCase{"Backup", "Backup", "C:\\APP\\Z_Vorn.mdb", "Back up Database Z_Vorn.mdb",
                     "C:\\APP\\Z_Vorn.mdb", "C:\\APP\\BackupDB\\Z_Vorn.BAK"},
        ProposalCase{"Restore", "Restore", "C:\\APP\\Z_Vorn.mdb", "Restoring Database Z_Vorn.BAK",
                     "C:\\APP\\BackupDB\\Z_Vorn.BAK", "C:\\APP\\Z_Vorn.mdb"},
        ProposalCase{"BackupOfNoDatabase", "Backup", "", "Back up Database ", "", "BackupDB\\.BAK"},
        ProposalCase{"RestoreOfNoDatabase", "Restore", "", "Restoring Database .BAK",
                     "BackupDB\\.BAK", ""},
        ProposalCase{"UnknownModeLeavesTheBoxesEmpty", "Other", "C:\\APP\\Z_Vorn.mdb",
                     "Back up Database", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaintenanceTest, BackUpCopiesIntoTheBackupFolderAndSaysSo) {
    // The back-up folder must exist beforehand; the next test shows it is never created.
    QDir().mkpath(hostOf("BackupDB"));
    ScriptedUiHost ui;
    // onModal stands in for the user in the dialog, and answerBox queues the reply to the one
    // result box.
    ui.onModal(pressOk);
    ui.answerBox(ui::vbOK);
    BackupDialogWindow dialog(nullptr);
    Backup_Db(view, dialog);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, "Database successfully copied.");
    EXPECT_EQ(ui.boxes()[0].style, 64);
    EXPECT_EQ(ui.boxes()[0].title, "Back up Database");
    EXPECT_EQ(bytesOf(hostOf("BackupDB/Z_Vorn.BAK")), bytesOf(hostOf("Z_Vorn.mdb")));
    // The status shows the progress text and then returns to the database path, while busy goes on
    // and then off once.
    EXPECT_EQ(view.statuses, (std::vector<QString>{"Creating back up...", dbPath}));
    EXPECT_EQ(view.busyChanges, (std::vector<bool>{true, false}));
}

TEST_F(MaintenanceTest, MissingBackupFolderGivesThePathMessageAndIsNotCreated) {
    ScriptedUiHost ui;
    ui.onModal(pressOk);
    ui.answerBox(ui::vbOK);
    BackupDialogWindow dialog(nullptr);
    Backup_Db(view, dialog);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt,
              "The source or destination path is not valid. Please check and try again.");
    // This failure's box carries the dialog's caption with the database name, unlike the plain
    // title of the success box.
    EXPECT_EQ(ui.boxes()[0].style, 16);
    EXPECT_EQ(ui.boxes()[0].title, "Back up Database Z_Vorn.mdb");
    EXPECT_FALSE(QDir(hostOf("BackupDB")).exists());
    EXPECT_EQ(view.status(), dbPath);
    EXPECT_EQ(view.busyChanges.back(), false);
}

TEST_F(MaintenanceTest, CancelCopiesNothingAndShowsNothing) {
    QDir().mkpath(hostOf("BackupDB"));
    ScriptedUiHost ui;
    // No answer is queued because Cancel must raise no box; the status keeps the database path.
    ui.onModal([](QDialog& d) {
        static_cast<frmBackup&>(d).cmdCancel->click();
        return d.result();
    });
    BackupDialogWindow dialog(nullptr);
    Backup_Db(view, dialog);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(QFile::exists(hostOf("BackupDB/Z_Vorn.BAK")));
    EXPECT_EQ(view.status(), dbPath);
}

TEST_F(MaintenanceTest, OkAsksForAMissingSourceThenAMissingDestination) {
    ScriptedUiHost ui;
    // Two replies are queued in order, one for each missing field; each refused OK leaves the
    // script free to fill the next field, and Cancel finally closes the dialog.
    ui.answerBox(ui::vbOK);
    ui.answerBox(ui::vbOK);
    ui.onModal([](QDialog& d) {
        auto& dialog = static_cast<frmBackup&>(d);
        dialog.txtSource->clear();
        dialog.cmdOk->click();
        // The source is refilled so the second OK gets past the source check and stops at the
        // destination.
        dialog.txtSource->setText("C:\\x.mdb");
        dialog.txtDestination->clear();
        dialog.cmdOk->click();
        dialog.cmdCancel->click();
        return dialog.result();
    });
    BackupDialogWindow dialog(nullptr);
    Backup_Db(view, dialog);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].prompt, "Select a source file.");
    EXPECT_EQ(ui.boxes()[1].prompt, "Select a destination file.");
    for (const auto& box : ui.boxes()) {
        EXPECT_EQ(box.style, 64);
        EXPECT_EQ(box.title, "Back up Database");
    }
}

TEST_F(MaintenanceTest, RestoreOverwritesTheDatabaseWithTheBackUp) {
    QDir().mkpath(hostOf("BackupDB"));
    // The back-up carries the marker 7 and "backup", so contentOf can tell it from the fixture's
    // database after the restore.
    makeDatabase(winOf("BackupDB\\Z_Vorn.BAK"), 7, "backup");
    ScriptedUiHost ui;
    ui.onModal(pressOk);
    ui.answerBox(ui::vbOK);
    BackupDialogWindow dialog(nullptr);
    Restore_Db(view, dialog);
    EXPECT_EQ(contentOf(dbPath), (std::pair<int, QString>{7, "backup"}));
    EXPECT_EQ(view.statuses.front(), "Restoring...");
    // Restore's success box uses the plain back-up title too.
    EXPECT_EQ(ui.boxes()[0].title, "Back up Database");
}

TEST_F(MaintenanceTest, RestoreOverADatabaseOpenElsewhereIsRefusedAndChangesNothing) {
    QDir().mkpath(hostOf("BackupDB"));
    makeDatabase(winOf("BackupDB\\Z_Vorn.BAK"), 7, "backup");
    const QByteArray before = bytesOf(hostOf("Z_Vorn.mdb"));
    platform::dao::DBEngine engine;
    // A second engine keeps the database open, so the restore's write fails; the bytes are
    // compared once the handle is closed.
    auto held = engine.Workspaces(0).OpenDatabase(dbPath);  // as the main product would
    ScriptedUiHost ui;
    ui.onModal(pressOk);
    ui.answerBox(ui::vbOK);
    BackupDialogWindow dialog(nullptr);
    Restore_Db(view, dialog);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_TRUE(ui.boxes()[0].prompt.startsWith("Error: 70 "));
    EXPECT_TRUE(ui.boxes()[0].prompt.contains("Routine <cmdBackup_Click>"));
    // This failure clears the status, where the path message leaves the database path.
    EXPECT_EQ(view.status(), "");
    held.Close();
    EXPECT_EQ(bytesOf(hostOf("Z_Vorn.mdb")), before);
}

// A back-up that is no sound database of the engine never replaces the database: the
// standard report, and the database as it was.
TEST_F(MaintenanceTest, RestoreFromAnythingButASoundBackUpIsRefused) {
    struct Case {
        const char* name;
        QByteArray content;
        const char* error;
    };
    QByteArray random(64 * 1024, '\0');
    // 64 KiB from a fixed formula, so every run writes the same bytes that are no database.
    for (qsizetype i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 7919) >> 3);
    const QByteArray before = bytesOf(hostOf("Z_Vorn.mdb"));
    // The first 100 bytes of the live database: a header with nothing behind it.
    const QByteArray sqliteHeader = before.left(100);
    const Case cases[] = {
        {"empty", {}, "Error: 3049 "},
        {"random", random, "Error: 3049 "},
        {"header of a database, nothing else", sqliteHeader, "Error: 3000 "},
        {"fifo", {}, "Error: 75 "},
    };
    QDir().mkpath(hostOf("BackupDB"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString backup = hostOf("BackupDB/Z_Vorn.BAK");
        // Cleared each round, also because mkfifo fails on a path that already exists.
        QFile::remove(backup);
        if (QString(c.name) == "fifo") {
            // A named pipe stands where the back-up file would be; the row's content is not used
            // for it.
            ASSERT_EQ(::mkfifo(QFile::encodeName(backup).constData(), 0600), 0);
        } else {
            QFile f(backup);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        ScriptedUiHost ui;
        ui.onModal(pressOk);
        ui.answerBox(ui::vbOK);
        BackupDialogWindow dialog(nullptr);
        Restore_Db(view, dialog);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_TRUE(ui.boxes()[0].prompt.startsWith(c.error)) << ui.boxes()[0].prompt.toStdString();
        EXPECT_TRUE(ui.boxes()[0].prompt.contains("Routine <cmdBackup_Click>"));
        EXPECT_EQ(bytesOf(hostOf("Z_Vorn.mdb")), before);
        // Hidden files are listed too, so a temporary or partial copy left beside the database
        // would show.
        EXPECT_EQ(QDir(hostOf("")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"Z_Vorn.mdb"});
    }
}

namespace {

// A copy that fails for want of a folder gives the path message; for any other reason the
// standard report under the one routine name of both commands.
struct CopyFailureCase {
    const char* name;
    const char* mode;
    // backupFolder and database say whether BackupDB is created and whether Z_Vorn.mdb is kept
    // before the run; statusKept says whether the status still shows the database path afterwards.
    bool backupFolder;
    bool database;
    const char* prompt;
    int style;
    const char* caption;
    bool statusKept;
};

class CopyFailures : public MaintenanceTest,
                     public ::testing::WithParamInterface<CopyFailureCase> {};

const char kPathMessage[] =
    "The source or destination path is not valid. Please check and try again.";
// The full prompt: the error line with the routine, two carriage returns, then the message once
// more.
const char kNotFound[] = "Error: 53 File not found Routine <cmdBackup_Click>\r\rFile not found";

}  // namespace

TEST_P(CopyFailures, AreReportedAsTheCommandSays) {
    const CopyFailureCase& c = GetParam();
    if (c.backupFolder) {
        QDir().mkpath(hostOf("BackupDB"));
    }
    if (!c.database) {
        QFile::remove(hostOf("Z_Vorn.mdb"));
    }
    ScriptedUiHost ui;
    ui.onModal(pressOk);
    ui.answerBox(ui::vbOK);
    BackupDialogWindow dialog(nullptr);
    if (QString(c.mode) == "Backup") {
        Backup_Db(view, dialog);
    } else {
        Restore_Db(view, dialog);
    }
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, c.prompt);
    EXPECT_EQ(ui.boxes()[0].style, c.style);
    EXPECT_EQ(ui.boxes()[0].title, c.caption);
    // Only the path-message failure keeps the database path as status; the others clear it.
    EXPECT_EQ(view.status(), c.statusKept ? dbPath : QString());
    EXPECT_EQ(view.busyChanges.back(), false);
    EXPECT_EQ(QFile::exists(hostOf("Z_Vorn.mdb")), c.database) << "the database stays as it was";
    EXPECT_EQ(QDir(hostOf("BackupDB")).exists(), c.backupFolder) << "never created";
}

// A missing folder on restore gives the path message under the dialog caption; a missing database
// or back-up file gives the not-found report under the title Utilities.
INSTANTIATE_TEST_SUITE_P(
    Table, CopyFailures,
    ::testing::Values(CopyFailureCase{"RestoreWithoutBackupFolder", "Restore", false, true,
                                      kPathMessage, 16, "Back up Database Z_Vorn.mdb", true},
                      CopyFailureCase{"BackUpOfAMissingDatabase", "Backup", true, false, kNotFound,
                                      48, "Utilities", false},
                      CopyFailureCase{"RestoreWithoutABackUpFile", "Restore", true, true, kNotFound,
                                      48, "Utilities", false}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

class BackupFileButtons : public MaintenanceTest,
                          public ::testing::WithParamInterface<const char*> {};

}  // namespace

// From starts at the database in both modes; To starts from whatever the control then holds.
// A cancel in either leaves the box as it was and says nothing.
TEST_P(BackupFileButtons, PresetTheDialogsAndFillTheBoxes) {
    gstrBackupMode = GetParam();
    ScriptedUiHost ui;
    frmBackup dialog;
    const QString source = dialog.txtSource->text();
    const QString destination = dialog.txtDestination->text();
    // nullopt answers a file dialog as cancelled, which must leave both boxes unchanged.
    ui.answerFileDialog(std::nullopt);
    dialog.cmdGetSource->click();
    ui.answerFileDialog(std::nullopt);
    dialog.cmdGetDestination->click();
    EXPECT_EQ(dialog.txtSource->text(), source);
    EXPECT_EQ(dialog.txtDestination->text(), destination);

    // The chosen host path comes back into the box in Windows form, as winOf gives it.
    ui.answerFileDialog(platform::ui::FileDialogResult{hostOf("From.mdb"), 1});
    dialog.cmdGetSource->click();
    ui.answerFileDialog(platform::ui::FileDialogResult{hostOf("To.mdb"), 1});
    dialog.cmdGetDestination->click();
    EXPECT_EQ(dialog.txtSource->text(), winOf("From.mdb"));
    EXPECT_EQ(dialog.txtDestination->text(), winOf("To.mdb"));

    using Kind = platform::ui::FileDialogRequest::Kind;
    const auto& asked = ui.fileDialogs();
    ASSERT_EQ(asked.size(), 4u);
    // hostOf("") without its last character, the trailing separator, so "/x/" would give "/x".
    const QString folder = hostOf("").chopped(1);
    // Requests 0 and 2 came from From, so both open at the database whatever the mode.
    for (const int i : {0, 2}) {
        EXPECT_EQ(asked[i].kind, Kind::Open);
        EXPECT_EQ(asked[i].initialDir, folder);
        EXPECT_EQ(asked[i].fileName, hostOf("Z_Vorn.mdb"));
    }
    EXPECT_EQ(asked[1].kind, Kind::Save);
    EXPECT_EQ(asked[1].fileName, hostOf("Z_Vorn.mdb")) << "as From left the control";
    EXPECT_EQ(asked[3].kind, Kind::Save);
    EXPECT_EQ(asked[3].fileName, hostOf("From.mdb")) << "the path From chose";
    EXPECT_TRUE(ui.boxes().empty());
}

// To before From: nothing preset the control yet, so the dialog starts in the database's folder.
TEST_P(BackupFileButtons, ToAloneStartsInTheDatabasesFolder) {
    gstrBackupMode = GetParam();
    ScriptedUiHost ui;
    frmBackup dialog;
    ui.answerFileDialog(std::nullopt);
    dialog.cmdGetDestination->click();
    ASSERT_EQ(ui.fileDialogs().size(), 1u);
    EXPECT_EQ(ui.fileDialogs()[0].initialDir, hostOf("").chopped(1));
    EXPECT_TRUE(ui.boxes().empty());
}

// The same button behaviour is checked in both modes.
INSTANTIATE_TEST_SUITE_P(BothModes, BackupFileButtons, ::testing::Values("Backup", "Restore"));

namespace {

// Runs a command with OK pressed on its proposals and the one result box answered.
std::vector<testing_support::BoxEvent> runCopyCommand(Outcome (*command)(OperationView&,
                                                                         BackupDialogRunner&),
                                                      OperationView& view) {
    // The host lives only for this call, so its boxes are copied out before it goes.
    ScriptedUiHost ui;
    ui.onModal(pressOk);
    ui.answerBox(ui::vbOK);
    BackupDialogWindow dialog(nullptr);
    command(view, dialog);
    return ui.boxes();
}

}  // namespace

// The success box is shown under the hourglass, which goes only after it; a failure sets the
// pointer back before its box.
TEST_F(MaintenanceTest, ThePointerDuringEachResultBox) {
    struct Case {
        const char* name;
        Outcome (*command)(OperationView&, BackupDialogRunner&);
        std::function<void()> prepare;
        const char* prompt;
        int pointer;
    };
    // Cases run in order and each prepare builds on the last: the restore copies into the folder
    // the back-up case made, the next removes that copy, the next the folder, and the last finds
    // it gone.
    const Case cases[] = {
        {"back up", &Backup_Db, [&] { QDir().mkpath(hostOf("BackupDB")); },
         "Database successfully copied.", ui::vbHourglass},
        {"restore", &Restore_Db,
         [&] { QFile::copy(hostOf("Z_Vorn.mdb"), hostOf("BackupDB/Z_Vorn.BAK")); },
         "Database successfully copied.", ui::vbHourglass},
        {"restore without a back-up file", &Restore_Db,
         [&] { QFile::remove(hostOf("BackupDB/Z_Vorn.BAK")); }, "Error: 53 ", ui::vbDefault},
        {"back up without the folder", &Backup_Db,
         [&] { QDir(hostOf("BackupDB")).removeRecursively(); },
         "The source or destination path is not valid.", ui::vbDefault},
        {"restore without the folder", &Restore_Db, [] {},
         "The source or destination path is not valid.", ui::vbDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Cleared so each case sees only its own busy changes.
        view.busyChanges.clear();
        const auto boxes = runCopyCommand(c.command, view);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].prompt.startsWith(c.prompt)) << boxes[0].prompt.toStdString();
        // The pointer recorded at the moment the box was shown.
        EXPECT_EQ(boxes[0].windowPointer, c.pointer);
        EXPECT_EQ(view.busyChanges, (std::vector<bool>{true, false}));
    }
}

// A damaged database is not backed up: the copy would be as damaged, and the back-up it replaced
// the one good copy left. The user is told to repair first; the back-up stays byte for byte.
TEST_F(MaintenanceTest, ADamagedDatabaseIsNotBackedUp) {
    QDir().mkpath(hostOf("BackupDB"));
    // The existing back-up is copied in first and its bytes kept, to compare after the refused
    // run.
    QFile::copy(hostOf("Z_Vorn.mdb"), hostOf("BackupDB/Z_Vorn.BAK"));
    const QByteArray backup = bytesOf(hostOf("BackupDB/Z_Vorn.BAK"));
    QFile::remove(hostOf("Z_Vorn.mdb"));
    // A fresh database is made, then 4096 bytes of 0x5A are written over its middle to damage it.
    makeDatabase(dbPath, 3000, "damaged");
    {
        QFile f(hostOf("Z_Vorn.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2);
        f.write(QByteArray(4096, '\x5A'));
    }
    const auto boxes = runCopyCommand(&Backup_Db, view);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].prompt.startsWith("Error: 3000 ")) << boxes[0].prompt.toStdString();
    EXPECT_TRUE(boxes[0].prompt.contains("Routine <cmdBackup_Click>"));
    EXPECT_TRUE(boxes[0].prompt.contains("Repair it first, then back it up"));
    EXPECT_EQ(bytesOf(hostOf("BackupDB/Z_Vorn.BAK")), backup);
    // Hidden files are listed too, so no temporary copy may be left beside the back-up.
    EXPECT_EQ(QDir(hostOf("BackupDB")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Z_Vorn.BAK"});
}

// Each back-up keeps the one it replaces as Z_Vorn.1.BAK, or as many as the installation says;
// Z_Vorn.BAK always holds the newest.
TEST_F(MaintenanceTest, BackUpKeepsEarlierGenerations) {
    struct Case {
        const char* settings;
        QStringList files;  // the back-up folder after four back-ups, newest first
    };
    // With no setting one earlier generation is kept, 0 keeps none and 2 keeps two.
    const Case cases[] = {
        {"", {"Z_Vorn.BAK", "Z_Vorn.1.BAK"}},
        {"BackupGenerations = 0\n", {"Z_Vorn.BAK"}},
        {"BackupGenerations = 2\n", {"Z_Vorn.BAK", "Z_Vorn.1.BAK", "Z_Vorn.2.BAK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // The folder is emptied and remade so each settings row starts from no back-ups.
        QDir(hostOf("BackupDB")).removeRecursively();
        QDir().mkpath(hostOf("BackupDB"));
        const ScopedInstallationSettings settings(c.settings);
        for (int run = 1; run <= 4; ++run) {
            QFile::remove(hostOf("Z_Vorn.mdb"));
            // Run n stores n and "run n", so after four runs Z_Vorn.BAK holds 4, Z_Vorn.1.BAK 3
            // and Z_Vorn.2.BAK 2.
            makeDatabase(dbPath, run, QString("run %1").arg(run));
            ASSERT_EQ(runCopyCommand(&Backup_Db, view).at(0).prompt,
                      "Database successfully copied.");
        }
        QStringList names = QDir(hostOf("BackupDB")).entryList(QDir::Files | QDir::Hidden);
        QStringList expected = c.files;
        // Both are sorted because entryList order need not be the newest-first order of the table.
        names.sort();
        expected.sort();
        EXPECT_EQ(names, expected);
        // age counts back from the newest: the file at age holds run 4 - age.
        for (int age = 0; age < c.files.size(); ++age) {
            EXPECT_EQ(contentOf(winOf("BackupDB\\" + c.files[age])),
                      (std::pair<int, QString>{4 - age, QString("run %1").arg(4 - age)}))
                << c.files[age].toStdString();
        }
    }
}

// In a folder others may write to, another user can put a link where the back-up or the
// database is to be written. Neither command writes through it: the standard report (70), the
// file it points at as it was, the link left alone. The person's own link still works.
TEST_F(MaintenanceTest, LinksPlantedInASharedFolderAreNotWrittenThrough) {
    if (!testing_support::canPlantLinks()) {
        GTEST_SKIP() << "a link of another user can only be made as root";
    }
    struct Case {
        const char* name;
        mode_t folderMode;
        bool restore;  // the link stands for the database, else for the back-up
    };
    // 01777 is a sticky folder anyone may write, 02775 a setgid folder its group may write; each
    // is tried for both commands.
    const Case cases[] = {
        {"back up, sticky folder for all", 01777, false},
        {"back up, setgid group folder", 02775, false},
        {"restore, sticky folder for all", 01777, true},
        {"restore, setgid group folder", 02775, true},
    };
    // The link's target, whose bytes must be the same after each refused write.
    const QString privateFile = hostOf("private");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(privateFile);
        QFile::copy(hostOf("Z_Vorn.mdb"), privateFile);
        const QByteArray before = bytesOf(privateFile);
        const QString shared = hostOf(QString("shared %1").arg(c.name));
        QDir().mkpath(shared + "/BackupDB");
        // The folder given the shared mode is the one written into: the database's for restore,
        // BackupDB for back up.
        const QString folder = c.restore ? shared : shared + "/BackupDB";
        // Owned by root and a fixed group, then given the row's mode.
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 0, 100), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        // The database path is pointed into the shared folder so both commands work there.
        gstrDBPath = winOf(QString("shared %1\\Z_Vorn.mdb").arg(c.name));
        if (c.restore) {
            makeDatabase(winOf(QString("shared %1\\BackupDB\\Z_Vorn.BAK").arg(c.name)), 7, "b");
            // The link stands where the restore writes the database; in the other branch, where
            // the back-up is written.
            ASSERT_TRUE(testing_support::plantLink(privateFile, shared + "/Z_Vorn.mdb"));
        } else {
            QFile::copy(hostOf("Z_Vorn.mdb"), shared + "/Z_Vorn.mdb");
            ASSERT_TRUE(testing_support::plantLink(privateFile, shared + "/BackupDB/Z_Vorn.BAK"));
        }
        const auto boxes = runCopyCommand(c.restore ? &Restore_Db : &Backup_Db, view);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].prompt.startsWith("Error: 70 ")) << boxes[0].prompt.toStdString();
        EXPECT_TRUE(boxes[0].prompt.contains("Routine <cmdBackup_Click>"));
        EXPECT_EQ(bytesOf(privateFile), before);
        // The planted link must still be a link, not replaced by a regular file.
        EXPECT_TRUE(QFileInfo(c.restore ? shared + "/Z_Vorn.mdb" : shared + "/BackupDB/Z_Vorn.BAK")
                        .isSymLink());
        // In the restore case the folder holds the back-up folder too.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1)
            << "nothing written beside the link";
    }
    // The user's own link to the database is followed: the file it names is restored.
    QDir().mkpath(hostOf("BackupDB"));
    makeDatabase(winOf("BackupDB\\Link.BAK"), 7, "backup");
    // This link is owned by the effective user, the case that must still be followed.
    ASSERT_TRUE(testing_support::plantLink(hostOf("Z_Vorn.mdb"), hostOf("Link.mdb"), ::geteuid()));
    gstrDBPath = winOf("Link.mdb");
    ASSERT_EQ(runCopyCommand(&Restore_Db, view).at(0).prompt, "Database successfully copied.");
    EXPECT_EQ(contentOf(dbPath), (std::pair<int, QString>{7, "backup"}));
    // Still a link after the restore, so the copy went through it to Z_Vorn.mdb.
    EXPECT_TRUE(QFileInfo(hostOf("Link.mdb")).isSymLink());
}

// A catalogue on a server has no folder: its back-up goes into BackupDB under the back-up
// folder of the installation settings, the user's documents folder when none is set, named
// after the server's database. Nothing here reaches the server.
TEST_F(MaintenanceTest, AServerCatalogueIsBackedUpUnderTheBackupFolder) {
    // The back-up name comes from the last part of the location, shop here.
    const QString location = QStringLiteral("postgresql://db.example.com/shop");
    const QString documents = platform::files::toWindowsPath(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Removing the first installation settings file leaves no back-up folder set, so the documents
    // folder applies.
    QFile::remove(platform::settings::installationSettingsFiles().first());
    EXPECT_EQ(backupProposal("Backup", location).destination, documents + "\\BackupDB\\shop.BAK");

    // The folder is given as a host path; the proposals come back in Windows form.
    const ScopedInstallationSettings settings("BackupFolder = " + hostOf("Backups").toUtf8() +
                                              "\n");
    const BackupProposal backup = backupProposal("Backup", location);
    EXPECT_EQ(backup.caption, "Back up Database shop");
    EXPECT_EQ(backup.source, location);
    EXPECT_EQ(backup.destination, winOf("Backups") + "\\BackupDB\\shop.BAK");
    // Restore swaps the two, reading from the back-up and writing to the server location.
    const BackupProposal restore = backupProposal("Restore", location);
    EXPECT_EQ(restore.caption, "Restoring Database shop.BAK");
    EXPECT_EQ(restore.source, winOf("Backups") + "\\BackupDB\\shop.BAK");
    EXPECT_EQ(restore.destination, location);
    // A service names its database in the service file: the back-up takes the service's name.
    EXPECT_EQ(backupProposal("Backup", "service=branch").destination,
              winOf("Backups") + "\\BackupDB\\branch.BAK");
}
