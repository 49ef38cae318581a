// Jet-style SQL: the DDL of the engine's types, action statements, and names and values that
// cannot change what a statement does.
#include "tests/platform/dao/dao_test_support.h"

#include "platform/dao/field_types.h"

using namespace platform::dao;
using dao_test::errorOf;

namespace {
// Each test gets a new database from create(). typesOf lists (Type, Size) for each field of a
// table, in TableDefs order.
class JetSql : public dao_test::StoreTest {
  protected:
    void SetUp() override { db = create(); }
    std::vector<std::pair<int, int>> typesOf(const QString& table) {
        std::vector<std::pair<int, int>> out;
        for (const Field& f : db.TableDefs()[table].Fields()) out.emplace_back(f.Type(), f.Size());
        return out;
    }
    Database db;
};
// Instantiates this fixture's TEST_P cases over the stores the macro covers, so every expectation
// below must hold in each.
OVER_BOTH_STORES(JetSql);
}  // namespace

TEST_P(JetSql, CreateTableGivesEveryTypeCodeAndSize) {
    db.Execute(
        "CREATE TABLE t (a TEXT(50), b SHORT, c LONG, d CURRENCY, e DATETIME, f YESNO, "
        "g BYTE, h SINGLE, i DOUBLE, j MEMO, k LONGBINARY, l BINARY(16))");
    // Holds one (type code, size) pair per column in declaration order. TEXT(50) gives (10, 50),
    // MEMO and LONGBINARY report size 0, and BINARY(16) gives (9, 16).
    const std::vector<std::pair<int, int>> expected = {{10, 50}, {3, 2},  {4, 4},  {5, 8},
                                                       {8, 8},   {1, 1},  {2, 1},  {6, 4},
                                                       {7, 8},   {12, 0}, {11, 0}, {9, 16}};
    EXPECT_EQ(typesOf("t"), expected);
}

TEST_P(JetSql, SynonymsAndBracketedNames) {
    // INTEGER and INT map to the (4, 4) of LONG, SMALLINT to SHORT's (3, 2), and VARCHAR(20) to a
    // text of 20. PRIMARY KEY and UNIQUE add no fields.
    db.Execute(
        "CREATE TABLE [My Table] ([Id] INTEGER PRIMARY KEY, [n] INT, s SMALLINT, "
        "v VARCHAR(20) UNIQUE)");
    const std::vector<std::pair<int, int>> expected = {{4, 4}, {4, 4}, {3, 2}, {10, 20}};
    // The lowercase name still finds [My Table], so table lookup ignores case.
    EXPECT_EQ(typesOf("my table"), expected);
}

TEST_P(JetSql, ActionStatementsCountTheirRecords) {
    db.Execute("CREATE TABLE t (id LONG PRIMARY KEY, name TEXT(20), price CURRENCY)");
    EXPECT_EQ(db.Execute("INSERT INTO t (id, name, price) VALUES (1, 'one', 1.25)"), 1);
    // A double-quoted text literal is taken like a single-quoted one, and VALUES without a column
    // list fills the columns in order.
    EXPECT_EQ(db.Execute("INSERT INTO t VALUES (2, \"two\", -2.5)"), 1);
    EXPECT_EQ(db.Execute("UPDATE t SET price = 3.5 WHERE name = 'one'"), 1);
    Recordset rs = db.OpenRecordset("SELECT * FROM t WHERE price = 3.5");
    ASSERT_EQ(rs.RecordCount(), 1);
    // 3.5 is held as 35000, that is, with four decimal places.
    EXPECT_EQ(rs["price"].Value().asCurrency().scaled, 35000);
    EXPECT_EQ(db.Execute("DELETE * FROM t WHERE id = 2"), 1);
    // Only id 1 remains at this point, so the unconditioned DELETE counts 1.
    EXPECT_EQ(db.Execute("DELETE FROM t"), 1);
}

// SELECT * gives the fields of the table it reads, whatever the store keeps beside them.
TEST_P(JetSql, InsertSelectStarCopiesTheFields) {
    db.Execute("CREATE TABLE t (id LONG PRIMARY KEY, name TEXT(20))");
    db.Execute("CREATE TABLE u (id LONG PRIMARY KEY, name TEXT(20))");
    db.Execute("INSERT INTO t VALUES (1, 'one')");
    db.Execute("INSERT INTO t VALUES (2, 'two')");
    // Only id 2 passes id > 1; id 1 then arrives through DISTINCT * on a bracketed name. Reading
    // back by id gives one then two, with exactly two fields.
    EXPECT_EQ(db.Execute("INSERT INTO u SELECT * FROM t WHERE id > 1"), 1);
    EXPECT_EQ(db.Execute("INSERT INTO u SELECT DISTINCT * FROM [t] WHERE id = 1"), 1);
    Recordset rs = db.OpenRecordset("SELECT * FROM u ORDER BY id");
    ASSERT_EQ(rs.Fields().Count(), 2);
    EXPECT_EQ(dao_test::text(rs["name"].Value()), "one");
    rs.MoveNext();
    EXPECT_EQ(dao_test::text(rs["name"].Value()), "two");
}

TEST_P(JetSql, DatesWildcardsTopAndTruthValues) {
    db.Execute("CREATE TABLE t (name TEXT(20), day DATETIME, ok YESNO)");
    db.Execute("INSERT INTO t (name, day, ok) VALUES ('one', #12/25/1996#, True)");
    db.Execute("INSERT INTO t (name, day, ok) VALUES ('other', #1996-12-26#, False)");
    db.Execute("INSERT INTO t (name, day, ok) VALUES ('two', #1/2/1999 13:30:00#, 0)");
    struct Case {
        const char* sql;
        int rows;
    };
    // Date literals are read month first (#1/2/1999# is 2 January) or as year-month-day. LIKE uses
    // * and ? and ignores case. True matches only the first row, since False and 0 are both false.
    // DISTINCTROW ok yields 2 rows of 3, as many as there are ok values.
    const Case cases[] = {{"SELECT * FROM t WHERE day = #12/25/1996#", 1},
                          {"SELECT * FROM t WHERE day > #12/25/1996#", 2},
                          {"SELECT * FROM t WHERE name LIKE 'o*'", 2},
                          {"SELECT * FROM t WHERE name LIKE 't?o'", 1},
                          {"SELECT * FROM t WHERE name LIKE 'O*'", 2},
                          {"SELECT * FROM t WHERE name NOT LIKE 'T*'", 2},
                          {"SELECT * FROM t WHERE ok = True", 1},
                          {"SELECT TOP 2 * FROM t ORDER BY day DESC", 2},
                          {"SELECT DISTINCTROW ok FROM t", 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(db.OpenRecordset(c.sql).RecordCount(), c.rows) << c.sql;
    }
    Recordset rs = db.OpenRecordset("SELECT * FROM t WHERE name = 'two'");
    // The stored time comes back as text in year-month-day form with seconds.
    EXPECT_EQ(dao_test::text(rs["day"].Value()), "1999-01-02 13:30:00");
}

// The engine's functions answer alike whichever store runs them.
TEST_P(JetSql, FunctionsAnswerAlikeInEitherStore) {
    db.Execute("CREATE TABLE f (s TEXT(20), d DOUBLE, n LONG, z TEXT(5))");
    // z is never set, so NZ and IFNULL see a null. MID counts from 1. 2.25 is exact in binary, so
    // ROUND giving "2.3" shows a tie is not rounded to even. -7 MOD 4 is -3, taking the sign of
    // the left side.
    db.Execute("INSERT INTO f (s, d, n) VALUES ('Melodrome', 2.25, -7)");
    struct Case {
        const char* expression;
        const char* value;
    };
    const Case cases[] = {
        {"MID(s, 2, 3)", "elo"},    {"MID(s, 7)", "ome"},        {"LEN(s)", "9"},
        {"UCASE(s)", "MELODROME"},  {"LCASE(s)", "melodrome"},   {"ROUND(d, 1)", "2.3"},
        {"ROUND(d)", "2"},          {"ROUND(n, 0)", "-7"},       {"ABS(n)", "7"},
        {"NZ(z, 'none')", "none"},  {"IFNULL(z, 'x')", "x"},     {"TRIM('  x  ')", "x"},
        {"s & '!'", "Melodrome!"},  {"n MOD 4", "-3"},           {"COUNT(*)", "1"},
        {"SUM(n)", "-7"},           {"MAX(s)", "Melodrome"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 AS v FROM f").arg(c.expression));
        EXPECT_EQ(dao_test::text(rs["v"].Value()), c.value);
    }
}

TEST_P(JetSql, UniqueIndexViolatedByUpdateRaises3022) {
    db.Execute("CREATE TABLE t (id LONG, code TEXT(10))");
    db.Execute("CREATE UNIQUE INDEX ByCode ON t (code)");
    db.Execute("INSERT INTO t (id, code) VALUES (1, 'A')");
    Recordset rs = db.OpenRecordset("t");
    rs.AddNew();
    rs["code"].setValue("A");
    // The duplicate made through AddNew is refused with 3022 and CancelUpdate discards it, so the
    // count stays 1. An INSERT statement gets the same number.
    EXPECT_EQ(errorOf([&] { rs.Update(); }), 3022);
    rs.CancelUpdate();
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(errorOf([&] { db.Execute("INSERT INTO t (id, code) VALUES (2, 'A')"); }), 3022);
}

TEST_P(JetSql, PrimaryKeyRefusesNull) {
    db.Execute("CREATE TABLE t (id LONG PRIMARY KEY, x TEXT(5))");
    Recordset rs = db.OpenRecordset("t");
    rs.AddNew();
    rs["x"].setValue("a");
    // id is never set, and any nonzero error is enough here.
    EXPECT_NE(errorOf([&] { rs.Update(); }), 0);
}

// A field declared NOT NULL is required: a record without it is refused, an empty text is not.
TEST_P(JetSql, NotNullFieldsAreRequired) {
    db.Execute("CREATE TABLE t (id LONG NOT NULL, x TEXT(5) NOT NULL, y TEXT(5) NULL)");
    Recordset rs = db.OpenRecordset("t");
    rs.AddNew();
    rs["x"].setValue("a");
    // The recordset and the INSERT each leave out a NOT NULL field and get 3314. An empty text in
    // x is stored, and the count of 1 confirms only that row went in.
    EXPECT_EQ(errorOf([&] { rs.Update(); }), 3314);
    rs.CancelUpdate();
    EXPECT_EQ(errorOf([&] { db.Execute("INSERT INTO t (id) VALUES (1)"); }), 3314);
    db.Execute("INSERT INTO t (id, x) VALUES (2, '')");
    EXPECT_EQ(db.OpenRecordset("t").RecordCount(), 1);
}

// Names that hold quotes, semicolons and keywords are names and nothing more.
TEST_P(JetSql, HostileNamesAndValuesStayData) {
    // The table name carries a double quote, semicolons and a comment mark. Brackets keep it a
    // single name, and the doubled quote in the value stores one quote.
    const QString table = "x\"; DROP TABLE MSysObjects; --";
    db.Execute(QStringLiteral("CREATE TABLE [%1] ([select] TEXT(100), [a'b] LONG)").arg(table));
    db.Execute(
        QStringLiteral("INSERT INTO [%1] ([select], [a'b]) VALUES ('x''); DELETE FROM t; --', 1)")
            .arg(table));
    Recordset rs = db.OpenRecordset(table);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["select"].Value().asString(), "x'); DELETE FROM t; --");
    // MSysObjects is still listed, so the DROP inside the name never ran.
    EXPECT_GE(db.TableDefs().indexOf("MSysObjects"), 0);
}

TEST_P(JetSql, RefusalsCarryTheEngineNumbers) {
    db.Execute("CREATE TABLE t (a LONG)");
    struct Case {
        const char* sql;
        int error;
    };
    // Execute refuses a SELECT with 3065. A dot, an empty name or an MSys prefix get 3125. A
    // second statement after a semicolon, an unclosed literal and empty SQL get 3131.
    // load_extension or a bracketed abs get 3085. A too-big number and a text for a LONG get 6 and
    // 13.
    const Case cases[] = {
        {"SELECT * FROM t", 3065},
        {"CREATE TABLE t (b LONG)", 3010},
        {"CREATE TABLE u (b NOSUCHTYPE)", 3131},
        {"CREATE TABLE [a.b] (c LONG)", 3125},
        {"CREATE TABLE [] (c LONG)", 3125},
        {"CREATE TABLE MSysEvil (c LONG)", 3125},
        {"INSERT INTO missing (a) VALUES (1)", 3078},
        {"INSERT INTO t (a) VALUES (1); DROP TABLE t", 3131},
        {"INSERT INTO t (a) VALUES (99999999999)", 6},
        {"INSERT INTO t (a) VALUES ('x')", 13},
        {"DROP TABLE nothing", 3011},
        {"DROP TABLE MSysObjects", 3027},
        {"UPDATE t SET a = 'unclosed", 3131},
        {"", 3131},
        {"UPDATE t SET a = load_extension('x')", 3085},
        {"UPDATE t SET a = [abs](-1)", 3085},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { db.Execute(c.sql); }), c.error) << c.sql;
    }
    // t survives, so the trailing DROP TABLE t was not run.
    EXPECT_GE(db.TableDefs().indexOf("t"), 0);
}

TEST_P(JetSql, StoredQueriesListAfterTables) {
    db.Execute("CREATE TABLE t (a LONG, b TEXT(10))");
    db.Execute("INSERT INTO t (a, b) VALUES (1, 'x')");
    // The stored SQL comes back unchanged and the query opens by name like a table, its field
    // keeping the table's type. A missing name gets 3011, as DROP TABLE of a missing table does.
    db.CreateQueryDef("Big", "SELECT a, b FROM t WHERE a > 0 ORDER BY a");
    ASSERT_EQ(db.QueryDefs().Count(), 1);
    EXPECT_EQ(db.QueryDefs()[0].Name(), "Big");
    EXPECT_EQ(db.QueryDefs()[0].SQL(), "SELECT a, b FROM t WHERE a > 0 ORDER BY a");
    Recordset rs = db.OpenRecordset("Big");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["b"].Value().asString(), "x");
    EXPECT_EQ(rs["a"].Type(), dbLong);
    EXPECT_EQ(errorOf([&] { db.OpenRecordset("Missing"); }), 3011);
}

namespace {
class MisspeltNames : public JetSql {
  protected:
    void SetUp() override {
        JetSql::SetUp();
        // Three rows, Id 1 to 3, with titles t1 to t3.
        db.Execute("CREATE TABLE Tracks (Id LONG, Title TEXT(50))");
        for (int i = 1; i <= 3; ++i)
            db.Execute(QStringLiteral("INSERT INTO Tracks (Id, Title) VALUES (%1, 't%1')").arg(i));
    }
    // Returns COUNT(*) over Tracks under the given clause, as text.
    std::string count(const QString& where) {
        Recordset rs = db.OpenRecordset("SELECT COUNT(*) AS n FROM Tracks " + where);
        return dao_test::text(rs["n"].Value());
    }
};
OVER_BOTH_STORES(MisspeltNames);
}  // namespace

// A name that is no field is an error, never a text equal to the name: a misspelt condition
// must not delete every row, and a misspelt value must not be written.
TEST_P(MisspeltNames, UnknownFieldRaises3061AndChangesNothing) {
    // Titel and Bogus name no field, and each statement must fail with 3061. Afterwards all three
    // titles still match t*, so nothing was deleted or overwritten.
    const char* statements[] = {
        "DELETE FROM Tracks WHERE Titel <> 'x'",
        "UPDATE Tracks SET Title = Titel",
        "UPDATE Tracks SET Title = 'y' WHERE [Titel] = 'Titel'",
        "INSERT INTO Tracks (Id, Title) SELECT Id, Bogus FROM Tracks",
    };
    for (const char* sql : statements) {
        EXPECT_EQ(errorOf([&] { db.Execute(sql); }), 3061) << sql;
    }
    EXPECT_EQ(errorOf([&] { db.OpenRecordset("SELECT Bogus FROM Tracks"); }), 3061);
    EXPECT_EQ(count("WHERE Title LIKE 't*'"), "3");
}

// A literal on either side of a comparison of two literals keeps its own type.
TEST_P(MisspeltNames, LiteralComparedWithLiteralKeepsItsType) {
    // 1 = 1 holds for every row, giving 3. The other lines show that a comparison with a field
    // still picks only matching rows, and that a negative Currency literal matches -2.5.
    EXPECT_EQ(count("WHERE Title = 'x' OR 1 = 1"), "3");
    EXPECT_EQ(count("WHERE Title = 'x' OR Id = 2"), "1");
    EXPECT_EQ(count("WHERE Id = -1 OR Title = 't1'"), "1");
    db.Execute("CREATE TABLE Prices (p CURRENCY)");
    db.Execute("INSERT INTO Prices (p) VALUES (-2.5)");
    Recordset rs = db.OpenRecordset("SELECT COUNT(*) AS n FROM Prices WHERE p = -2.5");
    EXPECT_EQ(dao_test::text(rs["n"].Value()), "1");
}

// The catalog is the engine's: statements, table recordsets and new fields leave it alone.
TEST_P(MisspeltNames, SystemTablesAreReadOnly) {
    // Statements on the catalog get 3027 whatever the case of its name. So do AddNew, Edit and
    // Delete on recordsets over it, and appending a field to its TableDef.
    const char* statements[] = {
        "DELETE FROM MSysObjects",
        "DELETE * FROM msyscolumns WHERE 1 = 1",
        "UPDATE MSysObjects SET Name = 'x'",
        "INSERT INTO MSysColumns (ObjectId, Position, Name, Type, Size) VALUES (1, 9, 'x', 4, 4)",
        "CREATE INDEX ByName ON MSysColumns (Name)",
    };
    for (const char* sql : statements) {
        EXPECT_EQ(errorOf([&] { db.Execute(sql); }), 3027) << sql;
    }
    for (const char* source : {"MSysColumns", "SELECT * FROM MSysColumns"}) {
        Recordset rs = db.OpenRecordset(source);
        EXPECT_EQ(errorOf([&] { rs.AddNew(); }), 3027) << source;
        EXPECT_EQ(errorOf([&] { rs.Edit(); }), 3027) << source;
        EXPECT_EQ(errorOf([&] { rs.Delete(); }), 3027) << source;
    }
    TableDef columns = db.TableDefs()["MSysColumns"];
    EXPECT_EQ(errorOf([&] { columns.Fields().Append(columns.CreateField("x", dbLong)); }), 3027);
    // Tracks keeps its two fields and MSysObjects can still be opened.
    EXPECT_EQ(db.TableDefs()["Tracks"].Fields().Count(), 2);
    EXPECT_GE(db.OpenRecordset("MSysObjects").RecordCount(), 3);
}
