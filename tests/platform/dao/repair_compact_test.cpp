// Repair keeps a sound database as it is and rebuilds a damaged one from what can be read;
// compaction writes a new file and leaves the source alone.
#include "tests/platform/dao/dao_test_support.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "platform/dao/stores/sqlite/repair.h"

using namespace platform::dao;
using dao_test::digest;
using dao_test::errorOf;

namespace {

// SetUp fills t.mdb with 4000 keyed rows and a stored query q, so a repair can be judged both by
// its rows and by its catalog.
class Maintenance : public dao_test::DaoTest {
  protected:
    static constexpr int kRows = 4000;
    void SetUp() override {
        Database db = create();
        db.Execute("CREATE TABLE t (n LONG PRIMARY KEY, s TEXT(100))");
        db.CreateQueryDef("q", "SELECT * FROM t");
        Recordset rs = db.OpenRecordset("t");
        ws().BeginTrans();
        for (int i = 0; i < kRows; ++i) {
            rs.AddNew();
            rs["n"].setValue(std::int32_t(i));
            // Row i holds 80 copies of the letter 'a' + i % 26, so row 3 holds 'd', which a test
            // reads back after repair.
            rs["s"].setValue(QString(80, QChar('a' + i % 26)));
            rs.Update();
        }
        ws().CommitTrans();
    }
    int rows(const QString& file) {
        Database db = ws().OpenDatabase(file);
        return db.OpenRecordset("t").RecordCount();
    }
    void damage(qint64 offset, qint64 length) {
        QFile f(host("t.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(offset);
        // The 0x5a bytes overwrite length bytes from offset; the QFile closes when the function
        // returns.
        f.write(QByteArray(length, '\x5a'));
    }
};

}  // namespace

TEST_F(Maintenance, SoundDatabaseStaysAsItIs) {
    const QByteArray before = digest(host("t.mdb"));
    // Repairing a sound file leaves every byte the same; a missing file gives 3024.
    engine.RepairDatabase(path("t.mdb"));
    EXPECT_EQ(digest(host("t.mdb")), before);
    EXPECT_EQ(errorOf([&] { engine.RepairDatabase(path("none.mdb")); }), 3024);
}

TEST_F(Maintenance, OverwrittenPagesAreRebuiltFromWhatCanBeRead) {
    const qint64 size = QFileInfo(host("t.mdb")).size();
    // After 8192 bytes in the middle are overwritten, repair must keep more than half the rows but
    // fewer than all of them.
    damage(size / 2, 8192);
    EXPECT_FALSE(databaseIsSound(path("t.mdb")));
    engine.RepairDatabase(path("t.mdb"));
    EXPECT_TRUE(databaseIsSound(path("t.mdb")));
    const int left = rows(path("t.mdb"));
    EXPECT_GT(left, kRows / 2);
    EXPECT_LT(left, kRows) << "rows of the damaged pages are not invented";
    Database db = ws().OpenDatabase(path("t.mdb"));
    EXPECT_EQ(db.QueryDefs().Count(), 1) << "the catalog is kept";
    EXPECT_EQ(db.TableDefs()["t"].Fields()[1].Size(), 100);
    Recordset rs = db.OpenRecordset("SELECT * FROM t WHERE n = 3");
    // Row 3 lies early in the table, and it still holds its 80 'd's after the repair.
    EXPECT_EQ(rs["s"].Value().asString(), QString(80, 'd'));
}

TEST_F(Maintenance, TruncatedFileKeepsItsFirstRows) {
    const qint64 size = QFileInfo(host("t.mdb")).size();
    QFile::resize(host("t.mdb"), size * 2 / 3);
    // gtest builds the message only on failure, so the second repair runs only to fetch the
    // description of the first one's error.
    ASSERT_EQ(errorOf([&] { engine.RepairDatabase(path("t.mdb")); }), 0)
        << dao_test::descriptionOf([&] { engine.RepairDatabase(path("t.mdb")); }).toStdString();
    const int left = rows(path("t.mdb"));
    EXPECT_GT(left, 0);
    EXPECT_LT(left, kRows);
}

TEST_F(Maintenance, CompactWritesANewSmallerFile) {
    // Deleting n >= 1000 leaves 1000 rows; the copy must hold them and be smaller, and the
    // source's bytes must not change.
    ws().OpenDatabase(path("t.mdb")).Execute("DELETE FROM t WHERE n >= 1000");
    const QByteArray before = digest(host("t.mdb"));
    engine.CompactDatabase(path("t.mdb"), path("c.mdb"));
    EXPECT_EQ(digest(host("t.mdb")), before);
    EXPECT_LT(QFileInfo(host("c.mdb")).size(), QFileInfo(host("t.mdb")).size());
    EXPECT_EQ(rows(path("c.mdb")), 1000);
    // Compacting onto an existing c.mdb gives 3204, and a missing source gives 3024.
    EXPECT_EQ(errorOf([&] { engine.CompactDatabase(path("t.mdb"), path("c.mdb")); }), 3204);
    EXPECT_EQ(errorOf([&] { engine.CompactDatabase(path("none.mdb"), path("d.mdb")); }), 3024);
}

// The compacted copy and the rebuilt file hold the database's rows from their first byte on,
// so they are made as private as the database, never readable by others meanwhile.
TEST_F(Maintenance, CopiesAreAsPrivateAsTheDatabase) {
    ::chmod(QFile::encodeName(host("t.mdb")).constData(), 0600);
    engine.CompactDatabase(path("t.mdb"), path("c.mdb"));
    // The mask 0x0FFF keeps Qt's user, group and other permission bits and drops the owner bits.
    EXPECT_EQ(QFileInfo(host("c.mdb")).permissions() & 0x0FFF,
              QFileInfo(host("t.mdb")).permissions() & 0x0FFF);
    EXPECT_EQ(QFileInfo(host("c.mdb")).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    damage(QFileInfo(host("t.mdb")).size() / 2, 8192);
    // Repairing the damaged file rewrites t.mdb, and the result must still have no group or other
    // read bit.
    engine.RepairDatabase(path("t.mdb"));
    EXPECT_EQ(QFileInfo(host("t.mdb")).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}
