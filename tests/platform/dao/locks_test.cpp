// Record locks and share modes, between Database objects of one process and between processes.
#include "tests/platform/dao/dao_test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <functional>

#include "platform/dao/location.h"
#include "platform/files/share_lock.h"
#include "tests/support/other_workstation.h"

using namespace platform::dao;
using dao_test::errorOf;

namespace {

class LockCases : public dao_test::DaoTest {
  protected:
    void SetUp() override {
        Database db = create();
        db.Execute("CREATE TABLE t (n LONG)");
        db.Execute("INSERT INTO t (n) VALUES (1)");
        db.Execute("INSERT INTO t (n) VALUES (2)");
    }
};
class Locks : public dao_test::OnBothStores<LockCases> {};
OVER_BOTH_STORES(Locks);
// What the file store's locks do to the file itself.
class FileLocks : public LockCases {};

}  // namespace

TEST_P(Locks, EditLocksTheRecordAgainstOtherDatabaseObjects) {
    Database a = ws().OpenDatabase(location("t.mdb"));
    Database b = ws().OpenDatabase(location("t.mdb"));
    Recordset ra = a.OpenRecordset("t");
    Recordset rb = b.OpenRecordset("t");
    ra.Edit();
    EXPECT_EQ(errorOf([&] { rb.Edit(); }), 3260);
    EXPECT_EQ(errorOf([&] { rb.Delete(); }), 3260);
    rb.MoveNext();
    rb.Edit();  // another record is free
    rb.CancelUpdate();
    ra.Update();
    rb.MoveFirst();
    rb.Edit();
    EXPECT_EQ(errorOf([&] { ra.Edit(); }), 3260);
    rb.CancelUpdate();
    ra.Edit();
    ra.MoveNext();  // moving off releases
    rb.MoveFirst();
    rb.Edit();
    rb.CancelUpdate();
}

TEST_F(FileLocks, OpenDatabaseCannotBeCopiedDeletedOrMaintained) {
    {
        Database db = ws().OpenDatabase(path("t.mdb"));
        EXPECT_TRUE(platform::files::isFileOpen(host("t.mdb")));
        EXPECT_EQ(errorOf([&] { platform::files::ensureNotOpen(host("t.mdb")); }), 70);
        EXPECT_EQ(errorOf([&] { engine.RepairDatabase(path("t.mdb")); }), 3196);
        EXPECT_EQ(errorOf([&] { engine.CompactDatabase(path("t.mdb"), path("c.mdb")); }), 3196);
        EXPECT_FALSE(QFile::exists(host("c.mdb")));
    }
    EXPECT_FALSE(platform::files::isFileOpen(host("t.mdb")));
}

TEST_P(Locks, AnotherProcessMeetsTheLockAndTheOpenFile) {
    if (!qEnvironmentVariable("DAO_CHILD_DATABASE").isEmpty())
        GTEST_SKIP();
    const QString at = location("t.mdb");
    Database db = ws().OpenDatabase(at);
    Recordset rs = db.OpenRecordset("t");
    rs.Edit();
    EXPECT_EQ(dao_test::runChild("DaoLockChild.DISABLED_FindsRecordLockedAndFileInUse", at), 0);
    rs.CancelUpdate();
    EXPECT_EQ(dao_test::runChild("DaoLockChild.DISABLED_EditsFreely", at), 0);
    db.Close();
    Database exclusive = ws().OpenDatabase(at, true);
    EXPECT_EQ(dao_test::runChild("DaoLockChild.DISABLED_IsShutOut", at), 0);
}

TEST(DaoLockChild, DISABLED_FindsRecordLockedAndFileInUse) {
    DBEngine engine;
    const QString file = qEnvironmentVariable("DAO_CHILD_DATABASE");
    Database db = engine.Workspaces(0).OpenDatabase(file);
    Recordset rs = db.OpenRecordset("t");
    EXPECT_EQ(errorOf([&] { rs.Edit(); }), 3260);
    // A server keeps its own maintenance.
    if (!databaseLocation(file).isServer()) {
        EXPECT_EQ(errorOf([&] { engine.CompactDatabase(file, file + ".c"); }), 3196);
    }
}

TEST(DaoLockChild, DISABLED_EditsFreely) {
    DBEngine engine;
    Database db = engine.Workspaces(0).OpenDatabase(qEnvironmentVariable("DAO_CHILD_DATABASE"));
    Recordset rs = db.OpenRecordset("t");
    rs.Edit();
    rs["n"].setValue(std::int32_t(5));
    rs.Update();
}

TEST(DaoLockChild, DISABLED_IsShutOut) {
    DBEngine engine;
    const QString error = dao_test::descriptionOf(
        [&] { engine.Workspaces(0).OpenDatabase(qEnvironmentVariable("DAO_CHILD_DATABASE")); });
    EXPECT_TRUE(error.contains("(-8194)")) << error.toStdString();
}

// Whatever another user made beside the database under the old lock file's name, everybody
// still opens, opens exclusively and compacts it, and the thing is left as it was found.
struct PlantedBeside {
    const char* name;
    std::function<void(const QByteArray& path)> plant;
    bool needsRoot = false;
};

class PlantedBesideTheDatabase : public LockCases, public ::testing::WithParamInterface<PlantedBeside> {};

TEST_P(PlantedBesideTheDatabase, BlocksNobody) {
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "a file of another user can only be made by root";
    const QByteArray planted = QFile::encodeName(platform::files::lockFilePath(host("t.mdb")));
    GetParam().plant(planted);
    struct stat before {};
    ASSERT_EQ(::lstat(planted.constData(), &before), 0);
    ws().OpenDatabase(path("t.mdb")).Close();
    ws().OpenDatabase(path("t.mdb"), true).Close();
    EXPECT_EQ(errorOf([&] { engine.CompactDatabase(path("t.mdb"), path("c.mdb")); }), 0);
    EXPECT_FALSE(platform::files::isFileOpen(host("t.mdb")));
    struct stat after {};
    ASSERT_EQ(::lstat(planted.constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlantedBesideTheDatabase,
    ::testing::Values(
        PlantedBeside{"Fifo", [](const QByteArray& p) { ::mkfifo(p.constData(), 0666); }},
        PlantedBeside{"Folder", [](const QByteArray& p) { ::mkdir(p.constData(), 0777); }},
        PlantedBeside{"LinkToNowhere",
                      [](const QByteArray& p) { ::symlink("/nonexistent/x", p.constData()); }},
        PlantedBeside{"AnotherUsersFile",
                      [](const QByteArray& p) {
                          QFile f(QFile::decodeName(p));
                          f.open(QIODevice::WriteOnly);
                          f.close();
                          (void)::chown(p.constData(), testing_support::kOtherUid,
                                        testing_support::kOtherGid);
                          ::chmod(p.constData(), 0444);
                      },
                      true}),
    [](const auto& info) { return std::string(info.param.name); });
