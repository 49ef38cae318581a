// What each operation comes to, before any box is shown: the outcome that the window turns
// into its boxes and the command line into its exit status.
#include <QFile>
#include <functional>

#include "platform/dao/db_engine.h"
#include "platform/dao/engine_errors.h"
#include "platform/runtime/error.h"
#include "tests/utilities/maintenance/maintenance_fixture.h"
#include "utilities/maintenance/database_copy.h"
#include "utilities/maintenance/outcome.h"
#include "utilities/maintenance/repair.h"

using namespace utilities;
using namespace maintenance_test;

namespace {

using Kind = Outcome::Kind;

// Answers for the overwrite question about a leftover work file: never always declines and always
// always accepts, whatever path is asked about.
bool never(const QString&) {
    return false;
}
bool always(const QString&) {
    return true;
}

}  // namespace

// Adds helpers that set up the conditions a case needs; engine_ lives as long as the test, so a
// database opened through it stays held until it is closed.
class Outcomes : public MaintenanceTest {
  public:
    // A work file left from an earlier run, which the repair asks about.
    void leaveWorkFile() {
        // Z_Vorn.BAK is the work file name that the repair derives from Z_Vorn.mdb.
        QFile f(hostOf("Z_Vorn.BAK"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left over");
    }
    // The database held open by the main product in another workspace of the engine.
    platform::dao::Database openElsewhere() {
        // The returned Database stays open until the caller closes it, so any operation in between
        // meets a file in use.
        return engine_.Workspaces(0).OpenDatabase(dbPath);
    }
    void damage() {
        QFile f(hostOf("Z_Vorn.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Overwrites 8192 bytes in the middle of the file with a fixed filler byte, so pages there
        // no longer read back as written.
        f.seek(f.size() / 2);
        f.write(QByteArray(8192, '\xAB'));
    }

  protected:
    platform::dao::DBEngine engine_;
};

TEST_F(Outcomes, BackUpAndRestore) {
    QDir().mkpath(hostOf("BackupDB"));
    // Back up copies the database into BackupDB, and restore copies that back-up over the
    // database.
    const BackupPaths backUp{dbPath, winOf("BackupDB/Z_Vorn.BAK")};
    const BackupPaths restore{winOf("BackupDB/Z_Vorn.BAK"), dbPath};
    // The Missing folder is never created, so the back-up is refused with PathNotFound before
    // anything is written.
    const BackupPaths noFolder{dbPath, winOf("Missing/Z_Vorn.BAK")};
    // notes.txt holds 8192 bytes of 'x', which the restore finds to be no database.
    const BackupPaths notADatabase{winOf("notes.txt"), dbPath};
    {
        QFile notes(hostOf("notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write(QByteArray(8192, 'x'));
    }
    // Every case must leave these bytes unchanged. Restore follows back up in the table and copies
    // back the file just made, so its bytes equal the database's and the check still holds.
    const QByteArray database = bytesOf(hostOf("Z_Vorn.mdb"));

    const struct {
        const char* name;
        Outcome (*copy)(const BackupPaths&);
        BackupPaths paths;
        Kind kind;
        std::int32_t error;
    } cases[] = {
        {"back up", backUpDatabase, backUp, Kind::Done, 0},
        {"restore", restoreDatabase, restore, Kind::Done, 0},
        {"back up into a missing folder", backUpDatabase, noFolder, Kind::Refused,
         platform::err::PathNotFound},
        {"restore of a file that is no database", restoreDatabase, notADatabase, Kind::Failed,
         platform::dao::eng::NotDatabase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = c.copy(c.paths);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.isDone(), c.kind == Kind::Done);
        // A description comes only with an error code: Done cases have an empty one, while Refused
        // and Failed cases with a nonzero error have text.
        EXPECT_EQ(outcome.description.isEmpty(), c.error == 0);
        EXPECT_EQ(bytesOf(hostOf("Z_Vorn.mdb")), database) << "the database as it was";
    }
}

TEST_F(Outcomes, RepairAndCompact) {
    const struct {
        const char* name;
        int mode;
        std::function<void(Outcomes&)> before;
        OverwriteWorkFile overwrite;
        Kind kind;
        std::int32_t error;
    } cases[] = {
        {"repair", kModeRepairAndCompact, {}, never, Kind::Done, 0},
        {"compact", kModeCompact, {}, never, Kind::Done, 0},
        {"leftover work file kept", kModeRepairAndCompact, &Outcomes::leaveWorkFile, never,
         Kind::Cancelled, 0},
        {"leftover work file overwritten", kModeCompact, &Outcomes::leaveWorkFile, always,
         Kind::Done, 0},
        {"compact of a damaged database", kModeCompact, &Outcomes::damage, never, Kind::Failed,
         platform::dao::eng::Reserved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new 50-row database, so a work file or damage left by an earlier
        // case cannot carry over.
        QFile::remove(hostOf("Z_Vorn.mdb"));
        QFile::remove(hostOf("Z_Vorn.BAK"));
        makeDatabase(dbPath, 50, "old");
        // The hook runs after the database exists, so damage() hits the new file and
        // leaveWorkFile() puts the leftover beside it.
        if (c.before) {
            c.before(*this);
        }
        const Outcome outcome = repairDatabase(dbPath, c.mode, c.overwrite);
        EXPECT_EQ(outcome.kind, c.kind) << outcome.description.toStdString();
        EXPECT_EQ(outcome.error, c.error);
        // A Done outcome keeps every row and removes the work file; other outcomes are checked
        // only by kind and error.
        if (c.kind == Kind::Done) {
            EXPECT_EQ(contentOf(dbPath), (std::pair<int, QString>{50, "old"}));
            EXPECT_FALSE(QFile::exists(hostOf("Z_Vorn.BAK")));
        }
    }
}

TEST_F(Outcomes, RefusedWhileTheDatabaseIsInUse) {
    // The copy is made while the database is still free, so a back-up exists for the restore to
    // try while the database is held.
    const BackupPaths backUp{dbPath, winOf("Copy.mdb")};
    ASSERT_TRUE(backUpDatabase(backUp).isDone());
    auto product = openElsewhere();
    const QByteArray database = bytesOf(hostOf("Z_Vorn.mdb"));
    // Both modes are refused while the file is open elsewhere. The always answer shows the refusal
    // does not depend on the overwrite question.
    for (const int mode : {kModeRepairAndCompact, kModeCompact}) {
        const Outcome outcome = repairDatabase(dbPath, mode, always);
        EXPECT_EQ(outcome.kind, Kind::Refused) << outcome.description.toStdString();
        // The file system's answer for a file open anywhere.
        EXPECT_EQ(outcome.error, platform::err::PermissionDenied);
    }
    const Outcome restore = restoreDatabase({winOf("Copy.mdb"), dbPath});
    EXPECT_EQ(restore.kind, Kind::Refused) << restore.description.toStdString();
    product.Close();
    // The database's bytes are unchanged after the held copy is closed, so no refused operation
    // wrote to it.
    EXPECT_EQ(bytesOf(hostOf("Z_Vorn.mdb")), database);
}

TEST_F(Outcomes, APathWithoutAWorkFileIsRefusedBeforeAnythingIsAsked) {
    bool asked = false;
    // With no dot in the file name there is no work file name, so the call is refused with
    // BadFileName and the callback is never reached.
    const Outcome outcome = repairDatabase(winOf("Z_Vorn"), kModeRepair, [&](const QString&) {
        asked = true;
        return true;
    });
    EXPECT_EQ(outcome.kind, Kind::Refused);
    EXPECT_EQ(outcome.error, platform::err::BadFileName);
    EXPECT_FALSE(asked);
}

// Restore checks the back-up while it copies it: the back-up file alone, never a journal or
// log a program left beside it, and without changing or leaving anything in its folder. A
// damaged back-up is refused either way.
TEST_F(Outcomes, RestoreChecksTheBackUpAloneAndLeavesItsFolderAsItWas) {
    QDir().mkpath(hostOf("BackupDB"));
    ASSERT_TRUE(backUpDatabase({dbPath, winOf("BackupDB/Z_Vorn.BAK")}).isDone());
    const QByteArray backUp = bytesOf(hostOf("BackupDB/Z_Vorn.BAK"));
    const BackupPaths restore{winOf("BackupDB/Z_Vorn.BAK"), dbPath};

    EXPECT_TRUE(restoreDatabase(restore).isDone());
    // The back-up folder holds only the back-up afterwards, with no journal, temporary or hidden
    // file left by the check.
    EXPECT_EQ(QDir(hostOf("BackupDB")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Z_Vorn.BAK"});
    EXPECT_EQ(bytesOf(hostOf("BackupDB/Z_Vorn.BAK")), backUp);
    EXPECT_EQ(bytesOf(hostOf("Z_Vorn.mdb")), backUp);

    {
        // A stray write-ahead log beside the back-up must be neither read nor changed by the
        // restore.
        QFile log(hostOf("BackupDB/Z_Vorn.BAK-wal"));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(QByteArray(4096, 'w'));
    }
    EXPECT_TRUE(restoreDatabase(restore).isDone());
    EXPECT_EQ(bytesOf(hostOf("BackupDB/Z_Vorn.BAK")), backUp);
    EXPECT_EQ(bytesOf(hostOf("BackupDB/Z_Vorn.BAK-wal")), QByteArray(4096, 'w'));
    // Removed before the damaged case, so that case checks the back-up file alone.
    QFile::remove(hostOf("BackupDB/Z_Vorn.BAK-wal"));

    {
        QFile f(hostOf("BackupDB/Z_Vorn.BAK"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2);
        f.write(QByteArray(8192, '\xAB'));
    }
    // The database's bytes before the damaged restore, which a refused restore must leave as they
    // were.
    const QByteArray database = bytesOf(hostOf("Z_Vorn.mdb"));
    const Outcome damaged = restoreDatabase(restore);
    EXPECT_FALSE(damaged.isDone());
    EXPECT_EQ(bytesOf(hostOf("Z_Vorn.mdb")), database);
}
