// Recordsets: moves, BOF/EOF, counts, changes, the catalog's collections and long values in
// pieces.
#include "tests/platform/dao/dao_test_support.h"

#include <QFile>

#include "platform/dao/field_types.h"

using namespace platform::dao;
using dao_test::errorOf;

namespace {
// Every test starts with t holding three rows, n 1 to 3 and s 'r1' to 'r3', with m and b null; the
// tests are TEST_P, parameterised by OVER_BOTH_STORES.
class Recordsets : public dao_test::StoreTest {
  protected:
    void SetUp() override {
        db = create();
        db.Execute("CREATE TABLE t (n LONG, s TEXT(20), m MEMO, b LONGBINARY)");
        for (int i = 1; i <= 3; ++i) {
            // arg replaces both %1 marks, so i = 2 gives VALUES (2, 'r2').
            db.Execute(QStringLiteral("INSERT INTO t (n, s) VALUES (%1, 'r%1')").arg(i));
        }
    }
    // The fixture keeps the database SetUp filled, so each test works on that same database.
    Database db;
};
OVER_BOTH_STORES(Recordsets);
}  // namespace

TEST_P(Recordsets, MovesAndEdges) {
    Recordset rs = db.OpenRecordset("t");
    EXPECT_EQ(rs.Type(), dbOpenTable);
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.BOF());
    // A table opened by name starts on its first row, which is n = 1.
    EXPECT_EQ(rs[0].Value().asLong(), 1);
    rs.MoveLast();
    EXPECT_EQ(rs["N"].Value().asLong(), 3) << "names are found in any case";
    // Moving past the last row sets Eof; from there, both another move and a field read give 3021.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), 3021);
    EXPECT_EQ(errorOf([&] { rs[0].Value(); }), 3021);
    // The first MovePrevious from Eof returns to row 3 and the second reaches row 2, hence "r2".
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_EQ(rs["s"].Value().asString(), "r2");
    rs.MoveFirst();
    // MovePrevious from the first row sets BOF instead of raising an error.
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    EXPECT_EQ(rs.Name(), "t");
}

TEST_P(Recordsets, EmptyRecordsetIsBothBofAndEof) {
    db.Execute("DELETE FROM t");
    // With no rows, BOF and Eof are both true; the dbReadOnly option, not the emptiness, is what
    // makes AddNew give 3027.
    Recordset rs = db.OpenRecordset("t", dbOpenTable, dbReadOnly);
    EXPECT_TRUE(rs.BOF());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), 3021);
    EXPECT_EQ(errorOf([&] { rs.AddNew(); }), 3027);
}

TEST_P(Recordsets, AddEditDeleteAndCancel) {
    // The recordset holds rows 2 and 3 and starts on n = 2, the row whose s becomes "changed".
    Recordset rs = db.OpenRecordset("SELECT * FROM t WHERE n >= 2 ORDER BY n");
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.Edit();
    rs["s"].setValue("changed");
    rs.Update();
    rs.AddNew();
    rs["n"].setValue(std::int32_t(9));
    EXPECT_EQ(rs.EditMode(), dbEditAdd);
    // CancelUpdate drops the pending add, so no row with n = 9 is written.
    rs.CancelUpdate();
    rs.AddNew();
    rs["n"].setValue(std::int32_t(10));
    rs.Update();
    // The final listing has no fourth row, so MoveLast reaches the added n = 10 row and Delete
    // removes it.
    rs.MoveLast();
    rs.Delete();
    // On a deleted row, a read gives 3167, and Update with no Edit or AddNew pending gives 3020.
    EXPECT_EQ(errorOf([&] { rs["n"].Value(); }), 3167);
    EXPECT_EQ(errorOf([&] { rs.Update(); }), 3020);
    Recordset check = db.OpenRecordset("SELECT n, s FROM t ORDER BY n");
    QStringList seen;
    for (; !check.Eof(); check.MoveNext()) seen << check["s"].Value().asString();
    EXPECT_EQ(seen, QStringList({"r1", "changed", "r3"}));
}

// One recordset adds row after row through the same prepared statement, whose text buffers are
// reused: every value must come back as written, whatever was bound before it.
TEST_P(Recordsets, TextsAddedOneAfterAnotherComeBackExactly) {
    // Long values come before short ones (300 characters before "short", and 71,680 before "after
    // a long one"), so a reused buffer holding a longer earlier text would show as an extra tail;
    // the empty text and the null must stay distinct.
    const QString longText(300, QLatin1Char('L'));
    const std::vector<platform::Variant> memos = {
        platform::Variant(longText),
        platform::Variant(QStringLiteral("short")),
        platform::Variant(QString(QLatin1String(""))),
        platform::Variant(QStringLiteral("Gr\u00F6\u00DFe \u20AC")),
        platform::Variant::null(),
        platform::Variant(QStringLiteral("ascii again")),
        platform::Variant(QString(70 * 1024, QLatin1Char('x'))),
        platform::Variant(QStringLiteral("after a long one")),
    };
    db.Execute("DELETE FROM t");
    Recordset rs = db.OpenRecordset("t");
    for (size_t i = 0; i < memos.size(); ++i) {
        rs.AddNew();
        rs["n"].setValue(static_cast<std::int32_t>(i));
        rs["m"].setValue(memos[i]);
        rs.Update();
    }
    Recordset check = db.OpenRecordset("SELECT n, m FROM t ORDER BY n");
    // The index and the cursor advance together, so row i of the ORDER BY n listing is compared
    // with memos[i].
    for (size_t i = 0; i < memos.size(); ++i, check.MoveNext()) {
        const platform::Variant got = check["m"].Value();
        EXPECT_EQ(got.isNull(), memos[i].isNull()) << i;
        if (!memos[i].isNull()) {
            EXPECT_EQ(got.asString(), memos[i].asString()) << i;
        }
    }
}

// The two system tables come before t in this order and have nonzero Attributes; index 3 of three
// gives 3265, and MSysObjects opens as an ordinary table holding three rows.
TEST_P(Recordsets, TableDefsHoldSystemTablesInStableOrder) {
    const auto defs = db.TableDefs();
    ASSERT_EQ(defs.Count(), 3);
    EXPECT_EQ(defs[0].Name(), "MSysObjects");
    EXPECT_EQ(defs[1].Name(), "MSysColumns");
    EXPECT_EQ(defs[2].Name(), "t");
    EXPECT_NE(defs[0].Attributes(), 0);
    EXPECT_EQ(defs[2].Attributes(), 0);
    EXPECT_EQ(errorOf([&] { defs[3]; }), 3265);
    EXPECT_EQ(db.OpenRecordset("MSysObjects").RecordCount(), 3);
}

TEST_P(Recordsets, TableDefAppendedFieldByField) {
    // Fields are appended to the definition before the definition joins TableDefs; appending it a
    // second time gives 3010.
    TableDef td = db.CreateTableDef("KORVA Import Errors");
    td.Fields().Append(td.CreateField("Date", dbDate));
    td.Fields().Append(td.CreateField("Table", dbText, 50));
    db.TableDefs().Append(td);
    EXPECT_EQ(errorOf([&] { db.TableDefs().Append(td); }), 3010);
    // The lookup in lower case finds the table, so names are matched regardless of case.
    const auto fields = db.TableDefs()["korva import errors"].Fields();
    ASSERT_EQ(fields.Count(), 2);
    EXPECT_EQ(fields[1].Size(), 50);
    // A field appended to a table already stored adds a third column.
    db.TableDefs()["KORVA Import Errors"].Fields().Append(td.CreateField("Line", dbLong));
    EXPECT_EQ(db.TableDefs()["KORVA Import Errors"].Fields().Count(), 3);
}

// A long value goes in and comes out in pieces; what a piece asks beyond the end is not there.
TEST_P(Recordsets, LongValuesMoveInPieces) {
    QByteArray data(5000, '\0');
    // Each byte is i * 7 truncated to a char, so byte 0 is zero and the pattern shifts by 7 each
    // step; a piece joined at the wrong offset would not compare equal.
    for (int i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
    Recordset rs = db.OpenRecordset("t");
    rs.Edit();
    rs["b"].setValue("");
    // setValue("") empties b first; the pieces are 2001, 2001 and 998 bytes.
    for (int at = 0; at < data.size(); at += 2001) rs["b"].AppendChunk(data.mid(at, 2001));
    rs.Update();
    EXPECT_EQ(rs["b"].FieldSize(), 5000);
    QByteArray back;
    // Reads at 0, 2000 and 4000 ask for 2000 bytes each; the last gets only 1000, and the three
    // together rebuild the 5000.
    for (qint64 at = 0; at < 5000; at += 2000) back += rs["b"].GetChunk(at, 2000);
    EXPECT_EQ(back, data);
    EXPECT_TRUE(rs["b"].GetChunk(5000, 0).isEmpty());
    // A read from 4500 asking for 2000 returns the 5000 - 4500 = 500 bytes that exist.
    EXPECT_EQ(rs["b"].GetChunk(4500, 2000).size(), 500);
    rs.Edit();
    rs["b"].AppendChunk("tail");
    rs.Update();
    EXPECT_EQ(rs["b"].FieldSize(), 5004) << "appending after Edit keeps what was there";
    // AppendChunk on the LONG column n, with no Edit pending, is refused with 3020.
    EXPECT_EQ(errorOf([&] { rs["n"].AppendChunk("x"); }), 3020);
}

TEST_P(Recordsets, BigLongValueIsWrittenInPlace) {
    Recordset rs = db.OpenRecordset("t");
    rs.AddNew();
    // 1 << 20 is 1,048,576 bytes; three pieces on m make 3 << 20 = 3,145,728, and b gets one piece
    // plus "x", so a read of 10 bytes at 1 << 20 returns only "x".
    const QByteArray piece(1 << 20, 'p');
    for (int i = 0; i < 3; ++i) rs["m"].AppendChunk(piece);
    rs["b"].AppendChunk(piece + "x");
    rs.Update();
    rs.MoveLast();
    EXPECT_EQ(rs["m"].FieldSize(), 3 << 20);
    EXPECT_EQ(rs["b"].FieldSize(), (1 << 20) + 1);
    EXPECT_EQ(rs["b"].GetChunk(1 << 20, 10), "x");
    // The text is all 'p', so its character count equals its byte count.
    EXPECT_EQ(rs["m"].Value().asString().size(), 3 << 20);
}

TEST_P(Recordsets, WhichSelectsCanBeChanged) {
    struct Case {
        const char* sql;
        bool changeable;
        int fields;
    };
    // In these cases only selects whose output columns are plain columns of one table can be
    // edited; an alias, DISTINCT, an expression or UNION makes Edit fail.
    const Case cases[] = {
        {"SELECT s, n FROM t WHERE n > 1 ORDER BY n DESC", true, 2},
        {"SELECT t.s FROM t", true, 1},
        {"SELECT * FROM [T] WHERE s LIKE 'r*'", true, 4},
        {"SELECT s AS x FROM t", false, 1},
        {"SELECT DISTINCT s FROM t", false, 1},
        {"SELECT n + 1 FROM t", false, 1},
        {"SELECT * FROM t WHERE n = 1 UNION SELECT * FROM t WHERE n = 2", false, 4},
    };
    for (const auto& c : cases) {
        Recordset rs = db.OpenRecordset(c.sql);
        EXPECT_EQ(rs.Fields().Count(), c.fields) << c.sql;
        // errorOf yields 0 when nothing is raised, so comparing it with 0 tells whether Edit was
        // accepted.
        EXPECT_EQ(errorOf([&] { rs.Edit(); }) == 0, c.changeable) << c.sql;
    }
    Recordset rs = db.OpenRecordset("SELECT s, n FROM t WHERE n > 1 ORDER BY n DESC");
    // DESC puts n = 3 first, and the edit made through this select is written back into t.
    EXPECT_EQ(rs[0].Value().asString(), "r3");
    rs.Edit();
    rs["s"].setValue("third");
    rs.Update();
    EXPECT_EQ(db.OpenRecordset("SELECT s FROM t WHERE n = 3")[0].Value().asString(), "third");
}

TEST_P(Recordsets, SnapshotOfAJoinIsReadOnly) {
    // The aggregates give one computed row, and Edit on it gives 3027.
    Recordset rs = db.OpenRecordset("SELECT count(*) AS c, max(n) AS top FROM t");
    EXPECT_EQ(rs["c"].Value().asLong(), 3);
    EXPECT_EQ(rs["top"].Value().asLong(), 3);
    EXPECT_EQ(errorOf([&] { rs.Edit(); }), 3027);
}
