// The write-ahead log of a database being written: what is committed is in the files for any
// other program at once, the log is copied back into the file while the writes go on and stays
// short, and pages written twice in one transaction come back as last written.
#include <sqlite3.h>

#include <QFileInfo>

#include "platform/dao/database_impl.h"
#include "tests/platform/dao/dao_test_support.h"

using namespace platform::dao;

namespace {

// Another program's view: SQLite's own file system, not the engine's.
class OtherProgram {
  public:
    explicit OtherProgram(const QString& hostPath) {
        sqlite3_open_v2(QFile::encodeName(hostPath).constData(), &db_, SQLITE_OPEN_READONLY,
                        "unix");
    }
    ~OtherProgram() { sqlite3_close_v2(db_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    bool run(const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    QString answer(const char* sql) {
        sqlite3_stmt* s = nullptr;
        QString result = QStringLiteral("(error)");
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return result;
    }

  private:
    sqlite3* db_ = nullptr;
};

class WriteAheadLog : public dao_test::DaoTest {
  protected:
    void SetUp() override {
        db = create();
        db.Execute("CREATE TABLE t (n LONG, payload MEMO)");
    }
    // Rows of about 4 KB, each in a transaction of its own, as an import writes them.
    void addRows(Recordset& rs, int from, int count) {
        const QString payload(4000, QLatin1Char('p'));
        for (int i = from; i < from + count; ++i) {
            ws().BeginTrans();
            rs.AddNew();
            rs["n"].setValue(std::int32_t(i));
            rs["payload"].setValue(payload + QString::number(i));
            rs.Update();
            ws().CommitTrans();
        }
    }
    qint64 logBytes() const { return QFileInfo(host("t.mdb-wal")).size(); }
    Database db;
};

}  // namespace

TEST_F(WriteAheadLog, CommittedRowsAreInTheFilesForAnotherProgramAtOnce) {
    Recordset rs = db.OpenRecordset("t");
    for (int round = 1; round <= 3; ++round) {
        addRows(rs, (round - 1) * 300, 300);
        engine.Idle(dbFreeLocks);  // the group commits
        OtherProgram other(host("t.mdb"));
        EXPECT_EQ(other.answer("SELECT count(*) FROM t"), QString::number(round * 300));
        EXPECT_EQ(other.answer("PRAGMA quick_check"), "ok");
    }
}

TEST_F(WriteAheadLog, TheLogIsCopiedBackWhileWritesGoOnAndStaysShort) {
    Recordset rs = db.OpenRecordset("t");
    qint64 longest = 0;
    for (int chunk = 0; chunk < 30; ++chunk) {  // about 120 MB in all, committed by 4 MB
        addRows(rs, chunk * 1000, 1000);
        engine.Idle(dbFreeLocks);
        longest = std::max(longest, logBytes());
    }
    // The thread's copy starts at 32 MB, the writer's at the latest at 64 MB; a log that was
    // never copied would hold all 120.
    EXPECT_LT(longest, 80LL << 20);
    EXPECT_GT(QFileInfo(host("t.mdb")).size(), 60LL << 20);
    OtherProgram other(host("t.mdb"));
    EXPECT_EQ(other.answer("SELECT count(*) FROM t"), "30000");
    EXPECT_EQ(other.answer("SELECT max(n) FROM t"), "29999");
}

TEST_F(WriteAheadLog, AReaderHoldingOldPagesLosesNothing) {
    Recordset rs = db.OpenRecordset("t");
    addRows(rs, 0, 100);
    engine.Idle(dbFreeLocks);
    {
        OtherProgram reader(host("t.mdb"));
        ASSERT_TRUE(reader.run("BEGIN"));
        EXPECT_EQ(reader.answer("SELECT count(*) FROM t"), "100");
        addRows(rs, 100, 12000);  // past two copies, none of which may pass the reader
        engine.Idle(dbFreeLocks);
        EXPECT_EQ(reader.answer("SELECT count(*) FROM t"), "100");
    }
    rs.Close();
    db.Close();
    EXPECT_FALSE(QFileInfo::exists(host("t.mdb-wal")));
    OtherProgram after(host("t.mdb"));
    EXPECT_EQ(after.answer("SELECT count(*) FROM t"), "12100");
    EXPECT_EQ(after.answer("PRAGMA integrity_check"), "ok");
}

// A transaction larger than the page cache writes pages to the log before its commit and may
// write some of them again before it ends.
TEST_F(WriteAheadLog, PagesWrittenTwiceInOneTransactionReadBackAsLastWritten) {
    db.impl()->db().exec("PRAGMA cache_size=20");
    Recordset rs = db.OpenRecordset("t");
    addRows(rs, 0, 400);
    ws().BeginTrans();
    db.Execute("UPDATE t SET n = n + 1000");
    db.Execute("UPDATE t SET n = n + 1000 WHERE n % 2 = 0");
    db.Execute("DELETE FROM t WHERE n % 7 = 0");
    ws().CommitTrans();
    engine.Idle(dbFreeLocks);
    OtherProgram other(host("t.mdb"));
    EXPECT_EQ(other.answer("PRAGMA integrity_check"), "ok");
    int expectedSum = 0;
    int expectedCount = 0;
    for (int i = 0; i < 400; ++i) {
        const int n = 1000 + i + ((1000 + i) % 2 == 0 ? 1000 : 0);
        if (n % 7 != 0) {
            expectedSum += n;
            ++expectedCount;
        }
    }
    EXPECT_EQ(other.answer("SELECT count(*) FROM t"), QString::number(expectedCount));
    EXPECT_EQ(other.answer("SELECT sum(n) FROM t"), QString::number(expectedSum));
}
