// Workspace transactions: nested levels, each all-or-nothing; closing makes all durable and
// leaves one self-contained file.
#include "tests/platform/dao/dao_test_support.h"

#include <QDir>
#include <QFile>
#include <functional>

#include "platform/dao/database_impl.h"

using namespace platform::dao;
using dao_test::errorOf;

namespace {
class TransactionCases : public dao_test::DaoTest {
  protected:
    void SetUp() override {
        db = create();
        db.Execute("CREATE TABLE t (n LONG, m MEMO)");
    }
    void add(Recordset& rs, int n) {
        rs.AddNew();
        rs["n"].setValue(std::int32_t(n));
        rs.Update();
    }
    int count(Database& d) { return d.OpenRecordset("SELECT * FROM t").RecordCount(); }
    // The n of every row, in the table's order.
    QList<int> numbers(Database& d) {
        QList<int> list;
        Recordset rs = d.OpenRecordset("SELECT n FROM t");
        while (!rs.Eof()) {
            list << rs["n"].Value().asLong();
            rs.MoveNext();
        }
        return list;
    }
    Database db;
};
class Transactions : public dao_test::OnBothStores<TransactionCases> {};
OVER_BOTH_STORES(Transactions);
// What a transaction leaves in the file of the file store.
class FileTransactions : public TransactionCases {};
}  // namespace

TEST_P(Transactions, RollbackUndoesOnlyItsLevel) {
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

TEST_F(FileTransactions, PerLineTransactionsSurviveCloseAndLeaveOneFile) {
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

TEST_P(Transactions, CommittedWorkIsVisibleToAnotherDatabaseAfterIdle) {
    Database other = ws().OpenDatabase(location("t.mdb"));
    Recordset rs = db.OpenRecordset("t");
    ws().BeginTrans();
    add(rs, 1);
    ws().CommitTrans();
    engine.Idle(dbFreeLocks);
    EXPECT_EQ(count(other), 1);
}

TEST_P(Transactions, CloseUndoesAnUnfinishedTransaction) {
    Recordset rs = db.OpenRecordset("t");
    ws().BeginTrans();
    add(rs, 1);
    db.Close();
    Database again = ws().OpenDatabase(location("t.mdb"));
    EXPECT_EQ(count(again), 0);
    EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), 3420);
}

// A level's first added row is written before the level has written anything else; every
// write that may follow it must be undone with it.
TEST_P(Transactions, RollbackUndoesTheFirstAddedRowAndEverythingAfterIt) {
    struct Case {
        const char* name;
        std::function<void(Recordset&)> after;
    };
    const Case cases[] = {
        {"nothing more", [](Recordset&) {}},
        {"the row changed",
         [](Recordset& rs) {
             rs.MoveLast();
             rs.Edit();
             rs["n"].setValue(std::int32_t(7));
             rs.Update();
         }},
        {"a second row", [this](Recordset& rs) { add(rs, 3); }},
        {"a long value written in place",
         [](Recordset& rs) {
             rs.AddNew();
             rs["n"].setValue(std::int32_t(4));
             rs["m"].AppendChunk(QByteArray(3 << 20, 'm'));
             rs.Update();
         }},
        {"an inner level committed",
         [this](Recordset& rs) {
             ws().BeginTrans();
             add(rs, 5);
             ws().CommitTrans();
         }},
        {"an earlier row deleted by a statement",
         [this](Recordset&) { db.Execute("DELETE FROM t WHERE n = 1"); }},
        {"a table made", [this](Recordset&) { db.Execute("CREATE TABLE u (x LONG)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.Execute("DELETE FROM t");
        db.Execute("INSERT INTO t (n) VALUES (1)");
        Recordset rs = db.OpenRecordset("t");
        ws().BeginTrans();
        add(rs, 2);
        c.after(rs);
        ws().Rollback();
        rs.Close();
        EXPECT_EQ(numbers(db), QList<int>({1}));
        EXPECT_EQ(errorOf([&] { db.OpenRecordset("u"); }), 3011);
        // The level after it starts clean and keeps what it commits.
        Recordset again = db.OpenRecordset("t");
        ws().BeginTrans();
        add(again, 6);
        ws().CommitTrans();
        EXPECT_EQ(numbers(db), QList<int>({1, 6}));
    }
    db.Close();
    Database reopened = ws().OpenDatabase(location("t.mdb"));
    EXPECT_EQ(numbers(reopened), QList<int>({1, 6}));
}

// On a full disk or an I/O error the engine may end the whole transaction, taking lines
// already committed in the group with it: the next commit or rollback says so.
TEST_P(Transactions, ATransactionTheEngineEndedIsNotTakenForCommitted) {
    Recordset rs = db.OpenRecordset("t");
    ws().BeginTrans();
    add(rs, 1);
    ws().CommitTrans();
    ws().BeginTrans();
    add(rs, 2);
    db.impl()->db().exec("ROLLBACK");
    EXPECT_EQ(errorOf([&] { ws().CommitTrans(); }), 3034);
    EXPECT_EQ(errorOf([&] { ws().Rollback(); }), 0);  // the workspace's level ends with it
}

// The file store commits its transactions in groups; a group the engine ended is not taken for
// committed either. (A server commits each transaction as it ends.)
TEST_F(FileTransactions, AGroupTheEngineEndedIsNotTakenForCommitted) {
    Recordset rs = db.OpenRecordset("t");
    ws().BeginTrans();
    add(rs, 3);
    ws().CommitTrans();  // committed into the group, which is not yet on disk
    db.impl()->db().exec("ROLLBACK");
    EXPECT_EQ(errorOf([&] { db.Close(); }), 3034);
    EXPECT_FALSE(db.isOpen());
}
