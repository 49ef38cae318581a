// A full disk and a read-only folder are what they are, not damage: the engine says so, and a
// failed open leaves the folder as it found it.
#include "tests/platform/dao/dao_test_support.h"
#include "tests/support/scoped_mount.h"

#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "platform/dao/stores/sqlite/repair.h"

using namespace platform::dao;
using dao_test::errorOf;

namespace {

using testing_support::ScopedMount;

class HostFailures : public dao_test::DaoTest {
  protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a full disk or a read-only folder needs root";
        Database db = create("made.mdb");
        db.Execute("CREATE TABLE Tracks (Id LONG, Title TEXT(50))");
        db.Execute("INSERT INTO Tracks (Id, Title) VALUES (1, 'one')");
        db.Close();
        QDir(dir.path()).mkpath("mnt");
    }
    QByteArray bytesOf(const QString& hostPath) {
        QFile f(hostPath);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QStringList namesIn(const QString& hostFolder) {
        return QDir(hostFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

}  // namespace

TEST_F(HostFailures, AFullDiskIsDiskFullAndLeavesNoJournalFiles) {
    ScopedMount tmpfs("tmpfs", host("mnt"), "tmpfs", 0, "size=256k");
    ASSERT_TRUE(tmpfs.mounted());
    ASSERT_TRUE(QFile::copy(host("made.mdb"), host("mnt/t.mdb")));
    const QByteArray before = bytesOf(host("mnt/t.mdb"));
    {
        QFile filler(host("mnt/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush()) {
        }
    }
    const QString db = path("mnt/t.mdb");
    EXPECT_EQ(errorOf([&] { databaseIsSound(db); }), 61);
    EXPECT_EQ(errorOf([&] { ws().OpenDatabase(db); }), 61);
    EXPECT_EQ(errorOf([&] { engine.CompactDatabase(db, path("mnt/c.mdb"), {}); }), 61);
    EXPECT_EQ(bytesOf(host("mnt/t.mdb")), before);
    EXPECT_EQ(namesIn(host("mnt")), (QStringList{"filler", "t.mdb"}));
}

TEST_F(HostFailures, AReadOnlyFolderIsReadOnly) {
    ASSERT_TRUE(QFile::copy(host("made.mdb"), host("ro.mdb")));
    QDir(dir.path()).mkpath("src");
    ASSERT_TRUE(QFile::rename(host("ro.mdb"), host("src/t.mdb")));
    ScopedMount bind(host("src"), host("mnt"), nullptr, MS_BIND, nullptr);
    ASSERT_TRUE(bind.mounted());
    ScopedMount readOnly({}, host("mnt"), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
    ASSERT_TRUE(readOnly.mounted());
    const QString db = path("mnt/t.mdb");
    EXPECT_EQ(errorOf([&] { databaseIsSound(db); }), 3027);
    EXPECT_EQ(errorOf([&] { ws().OpenDatabase(db); }), 3027);
    EXPECT_EQ(namesIn(host("mnt")), QStringList{"t.mdb"});
}

// Writes that fill the disk: the log's gathered pages fail to reach it at a commit, and that
// commit says so; every group committed before it is in the file.
TEST_F(HostFailures, ADiskThatFillsDuringWritesFailsTheCommitAndKeepsEarlierOnes) {
    ScopedMount tmpfs("tmpfs", host("mnt"), "tmpfs", 0, "size=2m");
    ASSERT_TRUE(tmpfs.mounted());
    ASSERT_TRUE(QFile::copy(host("made.mdb"), host("mnt/t.mdb")));
    int durable = 1;  // the row made.mdb holds
    int failure = 0;
    {
        Database db = ws().OpenDatabase(path("mnt/t.mdb"));
        Recordset rs = db.OpenRecordset("Tracks");
        const QString title(50, QLatin1Char('t'));
        for (int i = 0; i < 100000 && failure == 0; ++i) {
            failure = errorOf([&] {
                ws().BeginTrans();
                rs.AddNew();
                rs["Id"].setValue(std::int32_t(i));
                rs["Title"].setValue(title);
                rs.Update();
                ws().CommitTrans();
                if (i % 50 == 49) {
                    engine.Idle(dbFreeLocks);
                    durable = i + 2;
                }
            });
        }
        errorOf([&] { ws().Rollback(); });
        errorOf([&] { db.Close(); });
    }
    EXPECT_TRUE(failure == 61 || failure == 3034) << failure;
    // Read where there is room again.
    for (const QString& name : namesIn(host("mnt"))) {
        if (name.startsWith("t.mdb")) {
            ASSERT_TRUE(QFile::copy(host("mnt/" + name), host(name)));
        }
    }
    EXPECT_NO_THROW(databaseIsSound(path("t.mdb")));
    Database copy = ws().OpenDatabase(path("t.mdb"));
    EXPECT_GE(copy.OpenRecordset("SELECT * FROM Tracks").RecordCount(), durable);
}

// A line that fails for want of room is rolled back without a second error: what the full disk
// stopped is undone, and the disk full is reported once, as what it is (never 3034).
TEST_F(HostFailures, ARollbackAfterAFullDiskRaisesNothingMore) {
    ScopedMount tmpfs("tmpfs", host("mnt"), "tmpfs", 0, "size=2m");
    ASSERT_TRUE(tmpfs.mounted());
    ASSERT_TRUE(QFile::copy(host("made.mdb"), host("mnt/t.mdb")));
    int failure = 0;
    int afterwards = -1;
    int logged = -1;
    {
        Database db = ws().OpenDatabase(path("mnt/t.mdb"));
        Recordset rs = db.OpenRecordset("Tracks");
        const QString title(50, QLatin1Char('t'));
        for (int i = 0; i < 100000 && failure == 0; ++i) {
            ws().BeginTrans();
            failure = errorOf([&] {
                rs.AddNew();
                rs["Id"].setValue(std::int32_t(i));
                rs["Title"].setValue(title);
                rs.Update();
                ws().CommitTrans();
            });
            if (failure != 0) {
                afterwards = errorOf([&] {
                    if (rs.EditMode() != dbEditNone)
                        rs.CancelUpdate();
                    ws().Rollback();
                });
                // The refused line is logged outside the line's transaction: written in the
                // room the rollback gave back, or refused as a full disk.
                logged = errorOf([&] {
                    rs.AddNew();
                    rs["Id"].setValue(std::int32_t(-1));
                    rs["Title"].setValue(title);
                    rs.Update();
                });
            }
        }
        errorOf([&] { db.Close(); });
    }
    EXPECT_EQ(failure, 61);
    EXPECT_EQ(afterwards, 0);
    EXPECT_TRUE(logged == 0 || logged == 61) << logged;
}
