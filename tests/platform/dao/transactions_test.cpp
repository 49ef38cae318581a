// Workspace transactions: nested levels, each all-or-nothing; closing makes all durable and
// leaves one self-contained file.
#include "tests/platform/dao/dao_test_support.h"

#include <QDir>
#include <QFile>

using namespace platform::dao;
using dao_test::errorOf;

namespace {
class Transactions : public dao_test::DaoTest {
  protected:
    void SetUp() override {
        db = create();
        db.Execute("CREATE TABLE t (n LONG)");
    }
    void add(Recordset& rs, int n) {
        rs.AddNew();
        rs["n"].setValue(std::int32_t(n));
        rs.Update();
    }
    int count(Database& d) { return d.OpenRecordset("SELECT * FROM t").RecordCount(); }
    Database db;
};
}  // namespace

TEST_F(Transactions, RollbackUndoesOnlyItsLevel) {
    Recordset rs = db.OpenRecordset("t");
    Workspace w = ws();
    w.BeginTrans();
    add(rs, 1);
    w.BeginTrans();
    add(rs, 2);
    w.Rollback();
    w.CommitTrans();
    w.BeginTrans();
    add(rs, 3);
    w.Rollback();
    EXPECT_EQ(count(db), 1);
    EXPECT_EQ(errorOf([&] { w.CommitTrans(); }), 3034);
}

TEST_F(Transactions, PerLineTransactionsSurviveCloseAndLeaveOneFile) {
    Recordset rs = db.OpenRecordset("t");
    Workspace w = ws();
    for (int i = 0; i < 2500; ++i) {
        w.BeginTrans();
        add(rs, i);
        if (i % 10 == 9)
            w.Rollback();
        else
            w.CommitTrans();
    }
    rs.Close();
    db.Close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"t.mdb"}));
    ASSERT_TRUE(QFile::copy(host("t.mdb"), host("copy.mdb")));
    Database again = ws().OpenDatabase(path("copy.mdb"));
    EXPECT_EQ(count(again), 2250);
}

TEST_F(Transactions, CommittedWorkIsVisibleToAnotherDatabaseAfterIdle) {
    Database other = ws().OpenDatabase(path("t.mdb"));
    Recordset rs = db.OpenRecordset("t");
    ws().BeginTrans();
    add(rs, 1);
    ws().CommitTrans();
    engine.Idle(dbFreeLocks);
    EXPECT_EQ(count(other), 1);
}

TEST_F(Transactions, CloseUndoesAnUnfinishedTransaction) {
    Recordset rs = db.OpenRecordset("t");
    ws().BeginTrans();
    add(rs, 1);
    db.Close();
    Database again = ws().OpenDatabase(path("t.mdb"));
    EXPECT_EQ(count(again), 0);
    EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), 3420);
}
