// backup, restore, repair and compact of melodrome-db: the operations of the Utilities window
// run headless, their boxes on standard error, their outcome in the exit status, and the
// database intact whatever goes wrong.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>

#include "platform/dao/db_engine.h"
#include "platform/dao/stores/sqlite/repair.h"
#include "platform/files/paths.h"
#include "platform/settings/settings_store.h"
#include "tests/support/sandbox.h"
#include "tests/tools/melodrome-db/tool_process.h"

namespace {

using tool_test::ChildLimits;
using tool_test::tool;
using tool_test::ToolRun;

// Hashes the whole file with SHA-256 so a test can tell whether a database or back-up changed byte
// for byte. A file that cannot be opened yields the 7 bytes "missing" instead. Two absent files
// therefore compare equal, and an absent file never matches a real 32-byte digest.
QByteArray digest(const QString& hostFile) {
    QFile f(hostFile);
    if (!f.open(QIODevice::ReadOnly)) {
        return "missing";
    }
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Opens the database through the engine by its Windows form of the path and counts the rows of
// Tracks. The demo made in SetUp holds 300, so 300 stands for "the full catalogue" throughout
// these tests.
int trackCount(const QString& hostFile) {
    platform::dao::DBEngine engine;
    auto db = engine.Workspaces(0).OpenDatabase(platform::files::toWindowsPath(hostFile));
    return db.OpenRecordset("Tracks").RecordCount();
}

// Passes the Windows form of the path to the store's soundness check, the same form the engine is
// given in trackCount.
bool sound(const QString& hostFile) {
    return platform::dao::databaseIsSound(platform::files::toWindowsPath(hostFile));
}

// Each test in a folder of its own on drive C: of the sandbox, with a demo catalogue.
class MaintenanceCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        // The static counter runs across every test in the process; with the pid it gives each
        // test a folder of its own, so no test sees another's leftovers.
        static int n = 0;
        root = testing_support::sandboxRoot() +
               QStringLiteral("/c/maint%1-%2").arg(::getpid()).arg(++n);
        // The demo with 300 rows makes Z_Vorn.mdb and its BackupDB folder, and remembers the
        // database in the settings store; later tests rely on all three.
        ASSERT_EQ(tool({"demo", root, "--rows", "300"}).status, 0);
        db = root + "/Z_Vorn.mdb";
        ASSERT_TRUE(QDir(root + "/BackupDB").exists()) << "the demo comes with its back-up folder";
    }
    // The names in the folder, but for the lock files of the share modes.
    QStringList listing(const QString& folder) const {
        // Hidden entries are listed so a leftover hidden temporary file would show up in a
        // comparison. Sorting by name makes two listings of the same folder compare equal, so
        // before-and-after checks are stable.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    QString root;
    QString db;
};

TEST_F(MaintenanceCommands, HelpOfTheFourCommands) {
    // Each command answers --help with its usage line and status 0; two positional files are a
    // usage error, status 2.
    for (const char* command : {"backup", "restore", "repair", "compact"}) {
        const ToolRun r = tool({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: melodrome-db %1 [FILE]").arg(command)));
        EXPECT_EQ(tool({command, "a", "b"}).status, 2) << command;
    }
    // --from belongs to restore, so giving it to backup is a usage error as well.
    EXPECT_EQ(tool({"backup", db, "--from", "x"}).status, 2) << "restore's option only";
}

TEST_F(MaintenanceCommands, BackupOfTheRememberedDatabase) {
    // With no FILE, backup works on the remembered database and writes BackupDB/Z_Vorn.BAK beside
    // it; equal digests show the back-up is an exact copy.
    const ToolRun r = tool({"backup"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "Back up Database: Database successfully copied.\nmelodrome-db: wrote " +
                         root + "/BackupDB/Z_Vorn.BAK\n");
    EXPECT_EQ(digest(root + "/BackupDB/Z_Vorn.BAK"), digest(db));
}

TEST_F(MaintenanceCommands, RememberedDatabaseMissingIsOneLine) {
    // Once the remembered file is gone, each command fails with status 1 and a single line naming
    // it. The empty back-up folder afterwards shows nothing was written.
    QFile::remove(db);
    for (const char* command : {"backup", "restore", "repair", "compact"}) {
        const ToolRun r = tool({command});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("Z_Vorn.mdb is not there")) << r.err.toStdString();
    }
    EXPECT_EQ(listing(root + "/BackupDB"), QStringList());
}

// With no database remembered the commands say so and how to name one; they look nowhere else
// (not beside the program) and remember nothing.
TEST_F(MaintenanceCommands, NothingRememberedSaysHowToNameAFile) {
    const QString store = platform::settings::storeFolder() + QStringLiteral("/KORVA_Ltd.ini");
    ASSERT_TRUE(QFile::exists(store)) << "the demo remembered its database";
    // Both ways of forgetting count as "nothing remembered": removing the settings file and saving
    // an empty Database value.
    const struct {
        const char* what;
        std::function<void()> forget;
    } cases[] = {
        {"no setting", [&] { QFile::remove(store); }},
        {"an empty setting",
         [] { platform::settings::SaveSetting("KORVA_Ltd", "File Locations", "Database", ""); }},
    };
    for (const auto& c : cases) {
        c.forget();
        // The digest is taken after forgetting, so the check after the loop shows that the
        // commands themselves write nothing to the settings.
        const QByteArray settings = digest(store);
        for (const char* command : {"backup", "restore", "repair", "compact"}) {
            // --yes is given so that restore's confirmation cannot be the reason it refuses.
            const ToolRun r = tool({command, "--yes"});
            EXPECT_EQ(r.status, 1) << c.what << ' ' << command;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err,
                      "melodrome-db: no database is remembered; give the database FILE after the "
                      "command\n")
                << c.what << ' ' << command;
        }
        EXPECT_EQ(digest(store), settings) << c.what << ": the settings are left as they were";
    }
    EXPECT_EQ(listing(root + "/BackupDB"), QStringList());
}

TEST_F(MaintenanceCommands, RestoreFromTheBackupOrAGivenFile) {
    // The back-up is taken first so the default restore source holds 300 tracks; emptying Tracks
    // then makes a restore visible as 0 becoming 300.
    ASSERT_EQ(tool({"backup", db}).status, 0);
    ASSERT_EQ(tool({"sql", db, "DELETE FROM Tracks"}).status, 0);
    // Without a person to ask, only --yes overwrites the database.
    ToolRun r = tool({"restore", db});
    // The refusal leaves the database empty, proving nothing was copied before --yes.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "melodrome-db restore: restoring overwrites the database " + db +
                         "; give --yes to go ahead\n");
    EXPECT_EQ(trackCount(db), 0);
    r = tool({"restore", db, "--yes"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err,
              "Back up Database: Database successfully copied.\nmelodrome-db: wrote " + db + "\n");
    EXPECT_EQ(trackCount(db), 300);

    // A second source made with --to and trimmed to 100 tracks. The --from=FILE form must pick it
    // over the default back-up.
    ASSERT_EQ(tool({"backup", db, "--to", root + "/copy.mdb"}).status, 0);
    ASSERT_EQ(tool({"sql", root + "/copy.mdb", "DELETE FROM Tracks WHERE TrackID > 100"}).status,
              0);
    r = tool({"restore", db, "--yes", "--from=" + root + "/copy.mdb"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(trackCount(db), 100);
}

// At a terminal restore asks first; "n" and a bare Enter keep the database, "y" restores it.
TEST_F(MaintenanceCommands, RestoreAsksThePersonAtTheTerminal) {
    ASSERT_EQ(tool({"backup", db}).status, 0);
    // The exact prompt, ending in a space and no newline, which toolAtTerminal waits for before
    // typing the answer.
    const QByteArray question = "Restoring overwrites the database " + db.toUtf8() +
                                ". Go ahead? [y/N] ";
    const struct {
        QByteArray answer;
        bool restores;
    } cases[] = {{"n\n", false}, {"\n", false}, {"y\n", true}};
    for (const auto& c : cases) {
        // Each case first cuts the catalogue to 10 tracks. A restore then shows as 300 tracks, and
        // a refusal as an unchanged digest.
        ASSERT_EQ(tool({"sql", db, "DELETE FROM Tracks WHERE TrackID > 10"}).status, 0);
        const QByteArray before = digest(db);
        const ToolRun r = tool_test::toolAtTerminal({"restore", db}, question, c.answer);
        // The prompt comes first on standard error, before any box text.
        ASSERT_TRUE(r.err.startsWith(question)) << r.err.toStdString();
        if (c.restores) {
            EXPECT_EQ(r.status, 0) << c.answer.constData() << r.err.toStdString();
            EXPECT_TRUE(r.err.contains("melodrome-db: wrote " + db)) << r.err.toStdString();
            EXPECT_EQ(trackCount(db), 300) << c.answer.constData();
        } else {
            EXPECT_EQ(r.status, 1) << c.answer.constData() << r.err.toStdString();
            EXPECT_EQ(digest(db), before) << c.answer.constData();
            EXPECT_FALSE(r.err.contains("wrote")) << r.err.toStdString();
        }
    }
}

TEST_F(MaintenanceCommands, RepairAndCompactLeaveOnlyTheDatabase) {
    // Trimming to 200 tracks leaves the database holding fewer rows. The listing taken before
    // shows that each command removes its work file when done.
    ASSERT_EQ(tool({"sql", db, "DELETE FROM Tracks WHERE TrackID > 200"}).status, 0);
    const QStringList before = listing(root);
    const struct {
        const char* command;
        const char* says;
    } cases[] = {{"repair", "Repair Database: Database successfully repaired.\n"},
                 {"compact", "Compact Database: Database successfully compacted.\n"}};
    // Compact runs on repair's result; both must keep exactly the 200 remaining tracks and a sound
    // file.
    for (const auto& c : cases) {
        const ToolRun r = tool({c.command, db});
        EXPECT_EQ(r.status, 0) << c.command << r.err.toStdString();
        EXPECT_EQ(r.err, c.says);
        EXPECT_EQ(listing(root), before) << c.command;
        EXPECT_TRUE(sound(db));
        EXPECT_EQ(trackCount(db), 200);
    }
}

// What the window would show for bad input, and the database as it was.
TEST_F(MaintenanceCommands, BadPathsGetTheWindowsMessages) {
    // A copy with no extension in a folder of its own. Repair and compact reject a name with no
    // dot, and backup and restore reject an empty path, each with the window's message.
    QDir(root).mkpath("nodot");
    QFile::copy(db, root + "/nodot/Z_Vorn");
    const QString noDot = root + "/nodot/Z_Vorn";
    const struct {
        QStringList args;
        QStringList says;
    } cases[] = {
        {{"backup", ""}, {"Back up Database: Select a source file."}},
        {{"restore", ""}, {"Back up Database: Select a destination file."}},
        {{"repair", ""},
         {"melodrome-db: Invalid database name ''; unable to repair",
          "Melodrome Utilities: Database repaire failed."}},
        {{"compact", ""},
         {"melodrome-db: Invalid database name ''; unable to repair",
          "Melodrome Utilities: Database compacting failed."}},
        {{"repair", noDot},
         {"melodrome-db: Invalid database name '" + noDot + "'; unable to repair",
          "Melodrome Utilities: Database repaire failed."}},
        {{"compact", noDot},
         {"melodrome-db: Invalid database name '" + noDot + "'; unable to repair",
          "Melodrome Utilities: Database compacting failed."}},
    };
    // All cases must leave this copy byte for byte as it was, with no work file beside it and
    // nothing in BackupDB.
    const QByteArray before = digest(noDot);
    for (const auto& c : cases) {
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.status, 1) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, c.says.join('\n') + '\n') << c.args.join(' ').toStdString();
    }
    EXPECT_EQ(digest(noDot), before);
    EXPECT_EQ(listing(root + "/nodot"), QStringList{"Z_Vorn"});
    EXPECT_EQ(listing(root + "/BackupDB"), QStringList());
}

TEST_F(MaintenanceCommands, MissingBackupFolderIsThePathMessage) {
    // rmdir removes only an empty folder, and the demo's BackupDB is empty here. Afterwards both
    // backup and restore fail with the path message, and neither creates the folder.
    QDir(root).rmdir("BackupDB");
    const QByteArray before = digest(db);
    for (const char* command : {"backup", "restore"}) {
        const ToolRun r = tool({command, db, "--yes"});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.err,
                  "Back up Database Z_Vorn.mdb: The source or destination path is not valid. "
                  "Please check and try again.\nmelodrome-db: the folder " +
                      root + "/BackupDB does not exist\n");
    }
    EXPECT_FALSE(QDir(root + "/BackupDB").exists()) << "never created";
    EXPECT_EQ(digest(db), before);
}

// The work file is cut at the file name's dot, beside the database, never in the parent.
TEST_F(MaintenanceCommands, FolderWithADot) {
    // The work file is named from the file name, so Z_Vorn.mdb in my.data gives
    // my.data/Z_Vorn.BAK. Cutting the whole path at its first dot would give root/my.BAK instead;
    // both are checked.
    QDir(root).mkpath("my.data");
    const QString inDotted = root + "/my.data/Z_Vorn.mdb";
    QFile::copy(db, inDotted);
    for (const char* command : {"repair", "compact"}) {
        const ToolRun r = tool({command, inDotted});
        EXPECT_EQ(r.status, 0) << command << r.err.toStdString();
        EXPECT_EQ(trackCount(inDotted), 300);
        EXPECT_FALSE(QFile::exists(root + "/my.BAK"));
        EXPECT_EQ(listing(root + "/my.data"), QStringList{"Z_Vorn.mdb"});
    }
}

TEST_F(MaintenanceCommands, ReadOnlyFolderRefusesAndKeepsTheDatabase) {
    const QByteArray before = digest(db);
    // BackupDB becomes readable and enterable but not writable. The tool must report error 70 from
    // cmdBackup_Click and leave the folder empty.
    ASSERT_TRUE(QFile::setPermissions(root + "/BackupDB", QFile::ReadOwner | QFile::ExeOwner));
    ChildLimits noOverride;
    noOverride.dropPermissionOverride = true;
    ToolRun r = tool({"backup", db}, noOverride);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(
        r.err.startsWith("melodrome-db: Error: 70 Permission denied Routine "
                         "<cmdBackup_Click>"))
        << r.err.toStdString();
    EXPECT_EQ(listing(root + "/BackupDB"), QStringList());

    // Now the database's own folder is read-only, so repair and compact cannot make their work
    // file beside it; each reports error 70 from blnRepairDB.
    ASSERT_TRUE(QFile::setPermissions(root, QFile::ReadOwner | QFile::ExeOwner));
    for (const auto& [command, failed] : {std::pair{"repair", "Database repaire failed."},
                                          std::pair{"compact", "Database compacting failed."}}) {
        r = tool({command, db}, noOverride);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.err, QStringLiteral("melodrome-db: Error: 70 Permission denied Routine "
                                        "<blnRepairDB>\n\nUnable to repair the database\n"
                                        "Melodrome Utilities: %1\n")
                             .arg(failed))
            << r.err.toStdString();
    }
    // Write permission is given back before the final checks, so the folders can be read and
    // changed again afterwards.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(root + "/BackupDB",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(digest(db), before);
    EXPECT_FALSE(QFile::exists(root + "/Z_Vorn.BAK"));
}

TEST_F(MaintenanceCommands, DiskFillingUpDuringTheCopy) {
    ASSERT_EQ(tool({"backup", db}).status, 0);
    ASSERT_EQ(tool({"sql", db, "DELETE FROM Tracks WHERE TrackID > 10"}).status, 0);
    const QByteArray database = digest(db);
    const QByteArray backup = digest(root + "/BackupDB/Z_Vorn.BAK");
    ChildLimits small;
    // Files the child writes may grow to only half the database's size. A full copy for backup, or
    // a work file for repair and compact, therefore runs out of room, giving error 61.
    small.maxFileBytes = QFileInfo(db).size() / 2;
    ToolRun r = tool({"backup", db}, small);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith("melodrome-db: Error: 61 Disk full Routine <cmdBackup_Click>"))
        << r.err.toStdString();
    for (const auto& [command, failed] : {std::pair{"repair", "Database repaire failed."},
                                          std::pair{"compact", "Database compacting failed."}}) {
        r = tool({command, db}, small);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_TRUE(r.err.startsWith("melodrome-db: Error: 61 Disk full Routine <blnRepairDB>"))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith(QStringLiteral("Melodrome Utilities: %1\n").arg(failed)));
    }
    // For restore the limit is half the back-up's size. Database and back-up must keep their
    // digests, BackupDB must hold only Z_Vorn.BAK, and no work file may remain.
    small.maxFileBytes = QFileInfo(root + "/BackupDB/Z_Vorn.BAK").size() / 2;
    r = tool({"restore", db, "--yes"}, small);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(digest(db), database);
    EXPECT_EQ(digest(root + "/BackupDB/Z_Vorn.BAK"), backup);
    EXPECT_EQ(listing(root + "/BackupDB"), QStringList{"Z_Vorn.BAK"});
    EXPECT_FALSE(QFile::exists(root + "/Z_Vorn.BAK")) << "no work file left";
}

TEST_F(MaintenanceCommands, DamagedDatabase) {
    ASSERT_EQ(tool({"backup", db}).status, 0);
    const QByteArray backup = digest(root + "/BackupDB/Z_Vorn.BAK");
    {
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Two 4096-byte pages of 0xff are written from the middle page boundary; for a file of 100
        // pages that is offset 50 × 4096. The file closes at the brace, before the check.
        const qint64 pages = f.size() / 4096;
        f.seek((pages / 2) * 4096);
        f.write(QByteArray(4096 * 2, '\xff'));
    }
    ASSERT_FALSE(sound(db));
    const QByteArray damaged = digest(db);
    // A damaged database never replaces its back-up.
    ToolRun r = tool({"backup", db});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith("melodrome-db: Error: 3000 ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Repair it first, then back it up")) << r.err.toStdString();
    EXPECT_EQ(digest(root + "/BackupDB/Z_Vorn.BAK"), backup);
    EXPECT_EQ(listing(root + "/BackupDB"), QStringList{"Z_Vorn.BAK"});

    // Compact fails on the damage and leaves the file's bytes alone. Repair then succeeds but may
    // save fewer than 300 tracks, hence only a count above zero.
    r = tool({"compact", db});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Routine <blnRepairDB>")) << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith("Melodrome Utilities: Database compacting failed.\n"));
    EXPECT_EQ(digest(db), damaged) << "left as it was";

    r = tool({"repair", db});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(sound(db));
    EXPECT_GT(trackCount(db), 0);
}

TEST_F(MaintenanceCommands, LeftoverWorkFileIsOverwrittenOnlyWithYes) {
    // A fake work file at the name repair and compact use, beside the database. Without --yes both
    // refuse, naming it in Windows form and leaving both files unchanged; with --yes repair
    // overwrites it and removes it.
    QFile leftover(root + "/Z_Vorn.BAK");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("half a work file");
    leftover.close();
    const QByteArray before = digest(db);
    const QString work = platform::files::toWindowsPath(root + "/Z_Vorn.BAK");
    for (const auto& [command, failed] : {std::pair{"repair", "Database repaire failed."},
                                          std::pair{"compact", "Database compacting failed."}}) {
        const ToolRun r = tool({command, db});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, QStringLiteral("melodrome-db: The work file '%1' already exists; OK to "
                                        "overwrite\nMelodrome Utilities: %2\n")
                             .arg(work, failed));
        EXPECT_EQ(digest(db), before);
        EXPECT_EQ(digest(root + "/Z_Vorn.BAK"),
                  QCryptographicHash::hash("half a work file", QCryptographicHash::Sha256));
    }
    const ToolRun r = tool({"repair", db, "--yes"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(root + "/Z_Vorn.BAK"));
    EXPECT_EQ(trackCount(db), 300);
}

// The main product (here melodrome-db sql, reading statements) holds the database open in
// another process: every operation is refused and nothing on disk changes.
TEST_F(MaintenanceCommands, RefusedWhileAnotherProcessHasTheDatabaseOpen) {
    ASSERT_EQ(tool({"backup", db}).status, 0);
    QProcess product;
    // The sql session reads statements from its standard input and keeps the database open.
    // Waiting for its "300" answer makes sure it holds the file before the four commands run.
    product.start(QStringLiteral(MELODROME_DB_EXE), {"sql", db});
    product.write("SELECT count(*) FROM Tracks\n");
    ASSERT_TRUE(product.waitForReadyRead(30000));
    ASSERT_EQ(product.readAllStandardOutput(), "300\n");

    const QByteArray database = digest(db);
    const QByteArray backup = digest(root + "/BackupDB/Z_Vorn.BAK");
    const QStringList files = listing(root);
    const QString says = "melodrome-db: the database " + db +
                         " is in use by another program; close it there and try again\n";
    for (const char* command : {"backup", "restore", "repair", "compact"}) {
        const ToolRun r = tool({command, db, "--yes"});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.err, says) << command;
        EXPECT_EQ(digest(db), database) << command;
        EXPECT_EQ(digest(root + "/BackupDB/Z_Vorn.BAK"), backup) << command;
        EXPECT_EQ(listing(root), files) << command;
    }
    // Closing its input ends the session; once it has exited, repair is allowed again.
    product.closeWriteChannel();
    ASSERT_TRUE(product.waitForFinished(30000));
    EXPECT_EQ(tool({"repair", db}).status, 0) << "once the product has closed it";
}

}  // namespace

// A folder where the journal files cannot be made is a read-only folder, not a damaged
// database: check, sql and import say so, suggest no repair, and leave the folder as it was.
TEST_F(MaintenanceCommands, ReadOnlyFolderIsNoDamage) {
    const QByteArray before = digest(db);
    const QStringList names = listing(root);
    {
        // The lines file lies outside root, so import can still read it after root becomes
        // read-only.
        QFile lines(testing_support::sandboxRoot() + "/c/lines.txt");
        ASSERT_TRUE(lines.open(QIODevice::WriteOnly));
        lines.write("1\tx\n");
    }
    // The folder becomes read-only, so journal files cannot be made beside the database. Each
    // command must then report 3027 and not -1209, and must not print "damaged".
    ASSERT_TRUE(QFile::setPermissions(root, QFile::ReadOwner | QFile::ExeOwner));
    ChildLimits noOverride;
    noOverride.dropPermissionOverride = true;
    const QStringList commands[] = {
        {"check", db},
        {"sql", db, "SELECT COUNT(*) FROM Tracks"},
        {"import", db, "Tracks", testing_support::sandboxRoot() + "/c/lines.txt"},
    };
    for (const QStringList& command : commands) {
        const ToolRun r = tool(command, noOverride);
        EXPECT_EQ(r.status, 1) << command[0].toStdString();
        EXPECT_NE(r.out.trimmed(), "damaged");
        EXPECT_TRUE(r.err.contains("3027")) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("-1209")) << r.err.toStdString();
        EXPECT_EQ(listing(root), names) << command[0].toStdString();
    }
    // Write permission comes back before the digest is compared, so the folder can be changed
    // again afterwards.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(digest(db), before);
}
