// The catalogue a database holds in memory: each change shows at once and reads back the same
// from the file, a rollback takes back what it undid, and another program's change is seen by a
// database that stays open.
#include "tests/platform/dao/dao_test_support.h"

#include "platform/dao/field_types.h"

using namespace platform::dao;
using dao_test::errorOf;
using dao_test::text;

namespace {

// Every table with its fields and every query, in collection order, one a line.
std::string describe(const Database& db) {
    QStringList lines;
    for (const TableDef& t : db.TableDefs()) {
        QStringList fields;
        for (const Field& f : t.Fields())
            fields << QStringLiteral("%1 %2 %3").arg(f.Name()).arg(f.Type()).arg(f.Size());
        lines << QStringLiteral("table %1 (%2) %3").arg(t.Name(), fields.join(", ")).arg(t.Attributes());
    }
    for (const QueryDef& q : db.QueryDefs())
        lines << QStringLiteral("query %1: %2").arg(q.Name(), q.SQL());
    return lines.join('\n').toStdString();
}

bool hasTable(const Database& db, const QString& name) {
    return db.TableDefs().indexOf(name) >= 0;
}

class CatalogChanges : public dao_test::StoreTest {
  protected:
    void SetUp() override {
        db = create();
        db.Execute("CREATE TABLE t (n LONG, s TEXT(20))");
        db.Execute("INSERT INTO t (n, s) VALUES (1, 'one')");
    }
    // What a database opened afresh reads from the file.
    std::string fromTheFile() { return describe(ws().OpenDatabase(location("t.mdb"))); }
    Database db;
};
OVER_BOTH_STORES(CatalogChanges);

}  // namespace

TEST_P(CatalogChanges, EachChangeShowsAtOnceAndReadsBackTheSameFromTheFile) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"create by SQL", [&] { db.Execute("CREATE TABLE a (x LONG, y MEMO)"); }},
        {"append a table",
         [&] {
             TableDef td = db.CreateTableDef("B");
             td.Fields().Append(td.CreateField("when", dbDate));
             td.Fields().Append(td.CreateField("name", dbText, 40));
             db.TableDefs().Append(td);
         }},
        {"append a field",
         [&] {
             const TableDef td = db.TableDefs()["a"];
             td.Fields().Append(td.CreateField("z", dbDouble));
         }},
        {"create a query", [&] { db.CreateQueryDef("q", "SELECT * FROM t"); }},
        {"change its SQL",
         [&] {
             QueryDef q = db.QueryDefs()["Q"];
             q.setSQL("SELECT n FROM t");
         }},
        {"drop a table", [&] { db.Execute("DROP TABLE A"); }},
        {"create one again", [&] { db.Execute("CREATE TABLE a (w TEXT(5))"); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(describe(db), fromTheFile()) << what;
    }
    EXPECT_TRUE(hasTable(db, "b"));
    EXPECT_EQ(db.TableDefs()["A"].Fields().Count(), 1);
    EXPECT_EQ(db.OpenRecordset("q").Fields().Count(), 1);
}

TEST_P(CatalogChanges, RefusedChangeLeavesTheCatalogueAsItWas) {
    const std::string before = describe(db);
    EXPECT_EQ(errorOf([&] { db.Execute("CREATE TABLE T (m LONG)"); }), 3010);
    EXPECT_EQ(errorOf([&] { db.Execute("DROP TABLE nothing"); }), 3011);
    EXPECT_EQ(errorOf([&] { db.CreateQueryDef("t", "SELECT * FROM t"); }), 3010);
    // Names beginning MSys are the engine's own.
    EXPECT_EQ(errorOf([&] { db.CreateQueryDef("MSysQuery", "SELECT * FROM t"); }), 3125);
    EXPECT_EQ(errorOf([&] {
                  TableDef td = db.CreateTableDef("MSysEvil");
                  td.Fields().Append(td.CreateField("a", dbLong));
                  db.TableDefs().Append(td);
              }),
              3125);
    EXPECT_EQ(describe(db), before);
    EXPECT_EQ(fromTheFile(), before);
}

TEST_P(CatalogChanges, RollbackTakesBackTheChangesItUndid) {
    Workspace w = ws();
    const std::string before = describe(db);

    w.BeginTrans();
    db.Execute("CREATE TABLE made (n LONG)");
    db.Execute("DROP TABLE t");
    db.CreateQueryDef("q", "SELECT * FROM made");
    const TableDef made = db.TableDefs()["made"];
    made.Fields().Append(made.CreateField("extra", dbText, 10));
    EXPECT_FALSE(hasTable(db, "t"));
    w.Rollback();
    EXPECT_EQ(describe(db), before);
    EXPECT_EQ(errorOf([&] { db.OpenRecordset("made"); }), 3011);
    Recordset rs = db.OpenRecordset("t");
    EXPECT_EQ(text(rs["s"].Value()), "one");
    rs.Close();

    // An inner rollback keeps what the outer level did; the outer one takes it back too.
    w.BeginTrans();
    db.Execute("CREATE TABLE outer_level (n LONG)");
    w.BeginTrans();
    db.Execute("CREATE TABLE inner_level (n LONG)");
    w.Rollback();
    EXPECT_TRUE(hasTable(db, "outer_level"));
    EXPECT_FALSE(hasTable(db, "inner_level"));
    w.Rollback();
    EXPECT_EQ(describe(db), before);

    // A committed change stays through a later rollback.
    w.BeginTrans();
    db.Execute("CREATE TABLE kept (n LONG)");
    w.CommitTrans();
    w.BeginTrans();
    db.Execute("DROP TABLE kept");
    w.Rollback();
    EXPECT_TRUE(hasTable(db, "kept"));
    engine.Idle(dbFreeLocks);  // committed groups reach the file
    EXPECT_EQ(describe(db), fromTheFile());
}

TEST_P(CatalogChanges, AnotherProgramsChangeIsSeenWhileTheDatabaseStaysOpen) {
    if (!qEnvironmentVariable("DAO_CHILD_DATABASE").isEmpty())
        GTEST_SKIP();
    db.CreateQueryDef("q", "SELECT * FROM t");
    ASSERT_EQ(dao_test::runChild("CatalogChild.DISABLED_ChangesTheCatalogue", location("t.mdb")), 0);

    EXPECT_EQ(describe(db), fromTheFile());
    EXPECT_FALSE(hasTable(db, "t"));
    EXPECT_EQ(db.OpenRecordset("from_child").RecordCount(), 0);
    EXPECT_EQ(db.QueryDefs()["q"].SQL(), "SELECT * FROM from_child");
    // The name the other program dropped is free again here, and the next change here lasts.
    db.Execute("CREATE TABLE t (other TEXT)");
    EXPECT_EQ(describe(db), fromTheFile());
}

TEST(CatalogChild, DISABLED_ChangesTheCatalogue) {
    DBEngine engine;
    Database db = engine.Workspaces(0).OpenDatabase(qEnvironmentVariable("DAO_CHILD_DATABASE"));
    db.Execute("DROP TABLE t");
    db.Execute("CREATE TABLE from_child (n LONG)");
    QueryDef q = db.QueryDefs()["q"];
    q.setSQL("SELECT * FROM from_child");
}
