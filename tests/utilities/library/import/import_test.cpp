// The text import against a real database: which lines land as records, which become one row
// of the error table and with what reason, byte for byte.
#include <QDate>

#include "platform/dao/field_types.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/date_value.h"
#include "platform/runtime/locale_info.h"
#include "tests/utilities/library/import/import_fixture.h"
#include "utilities/library/import/field_check.h"
#include "utilities/library/import/import_errors_table.h"
#include "utilities/library/import/import_file.h"
#include "utilities/library/import/import_listings.h"
#include "utilities/library/import/table_lookup.h"

using import_test::ErrorRow;
using testing_support::ScriptedUiHost;
using namespace utilities;
namespace dao = platform::dao;
using platform::Variant;

namespace {

class ImportCases : public import_test::ImportTest {
  protected:
    // Dest has one field of each kind the checks tell apart, in this order: text of 10, byte,
    // short, currency, date, yes/no and memo. Each input line therefore needs seven fields.
    void SetUp() override {
        ImportTest::SetUp();
        db.Execute(
            "CREATE TABLE Dest (Name TEXT(10), Small BYTE, Qty SHORT, Price CURRENCY, "
            "Sold DATETIME, Flag YESNO, Notes MEMO)");
    }
    // Reads a field of the record at the zero-based position record by stepping forward from the
    // first row. The tests rely on rows coming back in the order they were added.
    Variant value(int record, const char* field) {
        auto rs = db.OpenRecordset("Dest");
        for (int i = 0; i < record; ++i) rs.MoveNext();
        const Variant v = rs[field].Value();
        rs.Close();
        return v;
    }
};
class Import : public testing_support::OnBothStores<ImportCases> {};
OVER_BOTH_STORES(Import);
// What only the file store keeps.
class FileImport : public ImportCases {};

}  // namespace

TEST_P(Import, EachLineIsARecordOrOneErrorRow) {
    const QByteArray lines[] = {
        "abc,1,2,3.5,1996-12-25,-1,memo",  // 1 record
        "",                                // 2
        "a,1,2",                           // 3
        "x,300,abc,,,,",                   // 4
        "x,,,,,1,",                        // 5
        "x,,abc,,,1,",                     // 6 the range check replaces
        "x,,40000,,,,",                    // 7
        "eleven chr!,,,,,,",               // 8
        "x,,,,25121996,,",                 // 9 record
        "x,,,,,,,",                        // 10
        "x,,,,,,'); DROP TABLE Dest; --",  // 11 record
        ",,,,,,",                          // 12 record, nothing set
        "x,,2.5,,,,",                      // 13 record, 2
        "ctl,,,,,,a\x01z",                 // 14 record
        "w1252,,,,,,\xff\xfe",             // 15 record
        "x,,,,31/02/1996,,",               // 16
        "x,256,,,,,",                      // 17
        "x,,,922337203685477.5808,,,",     // 18
        "x,,,,,,last",                     // 19 record, no line end
    };
    // Both line ends of a file with CRs, and none after the last line.
    const QByteArray ends[] = {"\r\n", "\r"};
    QByteArray file;
    for (size_t i = 0; i < std::size(lines); ++i) {
        file += lines[i];
        // i is zero-based, so the first line ends with CR LF, the second with a lone CR, and so on
        // alternately.
        if (i + 1 < std::size(lines))
            file += ends[i % 2];
    }
    const QString in = input(file);
    ScriptedUiHost h;
    // The import as a whole returns -1 even though eleven lines are refused, and refused lines
    // show no box.
    EXPECT_EQ(blnImportFile(db, in, "dest", ","), -1);
    EXPECT_TRUE(h.boxes().empty());

    const auto row = [&](const char* error, int line, const QByteArray& text) {
        return ErrorRow{error, line, QString::fromUtf8(text), "dest", in};
    };
    const std::vector<ErrorRow> expected = {
        row("BLANK LINE", 2, ""),
        row(" 7 FIELDS REQUIRED AND  3 IN LINE", 3, lines[2]),
        row("INVALID DATA TYPE IN FIELD SmallINVALID DATA TYPE IN FIELD Qty", 4, lines[3]),
        row("INVALID DATA TYPE IN FIELD Flag", 5, lines[4]),
        row("INVALID DATA TYPE IN FIELD Flag", 6, lines[5]),
        row("INVALID DATA TYPE IN FIELD Qty", 7, lines[6]),
        row("TEXT DATA TOO LONG IN FIELD Name", 8, lines[7]),
        row(" 7 FIELDS REQUIRED AND  8 IN LINE", 10, lines[9]),
        row("INVALID DATA TYPE IN FIELD Sold", 16, lines[15]),
        row("INVALID DATA TYPE IN FIELD Small", 17, lines[16]),
        row("INVALID DATA TYPE IN FIELD Price", 18, lines[17]),
    };
    EXPECT_EQ(errorRows(), expected);

    ASSERT_EQ(count("Dest"), 8);
    // Flag -1 is stored as a true Boolean. Price 3.5 is 35000 in the currency's scaled units of
    // four decimal places.
    EXPECT_EQ(value(0, "Flag").type(), platform::vbBoolean);
    EXPECT_TRUE(value(0, "Flag").asBool());
    EXPECT_EQ(platform::CCur(value(0, "Price")).scaled, 35000);
    EXPECT_EQ(platform::CDate(value(1, "Sold")).serial,
              platform::CDate(Variant("1996-12-25")).serial);
    EXPECT_EQ(value(2, "Notes").asString(), "'); DROP TABLE Dest; --");
    EXPECT_TRUE(value(3, "Name").isNull());
    EXPECT_TRUE(value(3, "Notes").isNull());
    EXPECT_EQ(platform::CInt(value(4, "Qty")), 2) << "halves round to even";
    // Control and high bytes pass through. 0x01 stays as it is, and the bytes FF and FE become
    // U+00FF and U+00FE, one character each.
    EXPECT_EQ(value(5, "Notes").asString(), QString::fromUtf16(u"a\u0001z"));
    EXPECT_EQ(value(6, "Notes").asString(), QString::fromUtf16(u"\u00ff\u00fe"));
    EXPECT_EQ(value(7, "Notes").asString(), "last");
}

// A server keeps no NUL inside text: it refuses such a value whole.
TEST_F(FileImport, ANulInsideALineIsKept) {
    ScriptedUiHost h;
    // The 12 bytes include a NUL before b, and the memo keeps all three characters a, NUL and b.
    EXPECT_EQ(blnImportFile(db, input(QByteArray("nul,,,,,,a\0b", 12)), "Dest", ","), -1);
    EXPECT_TRUE(h.boxes().empty());
    ASSERT_EQ(count("Dest"), 1);
    EXPECT_EQ(value(0, "Notes").asString(), QString::fromUtf16(u"a\0b", 3));
}

TEST_P(Import, LineEndsFollowTheFile) {
    struct Case {
        const char* name;
        QByteArray file;
        int records;
        std::vector<int> refusedLines;
        QString firstNotes;
    };
    const Case cases[] = {
        // Spreadsheets end rows with CR LF and keep a break inside a quoted cell as LF.
        {"spreadsheet rows",
         "a,1,2,3.5,1996-12-25,-1,\"first\nsecond\"\r\nb,,,,,,\"one\ntwo\nthree\"\r\nc,,,,,,x", 3,
         {}, "\"first\nsecond\""},
        {"LF only", "a,,,,,,x\nb,,,,,,y\n\nc\nd,,,,,,z\n", 3, {3, 4}, "x"},
        {"a CR alone ends a line where CRs are", "a,,,,,,x\rb,,,,,,y\nz\r", 2, {}, "x"},
    };
    for (const Case& c : cases) {
        db.Execute("DELETE FROM Dest");
        // blnTableExists gives -1 for a missing table and 0 or more for one that exists. The error
        // table may not exist yet before the first case, so it is emptied only when present.
        if (blnTableExists(db, "KORVA Import Errors") >= 0) {
            db.Execute("DELETE FROM [KORVA Import Errors]");
        }
        ScriptedUiHost h;
        EXPECT_EQ(blnImportFile(db, input(c.file), "Dest", ","), -1) << c.name;
        EXPECT_EQ(count("Dest"), c.records) << c.name;
        std::vector<int> refused;
        for (const ErrorRow& r : errorRows()) {
            refused.push_back(r.line);
        }
        EXPECT_EQ(refused, c.refusedLines) << c.name;
        EXPECT_EQ(value(0, "Notes").asString(), c.firstNotes) << c.name;
    }
    // After the loop Dest holds the third case's two records.
    EXPECT_EQ(value(1, "Notes").asString(), "y\nz") << "the LF inside the line is kept";
}

TEST_P(Import, ASecondImportAppendsToTheSameErrorTable) {
    ScriptedUiHost h;
    // a,b has 2 of the 7 fields. The tab file's first line has seven tab-separated fields and its
    // second has one.
    EXPECT_EQ(blnImportFile(db, input("a,b\r\n"), "Dest", ","), -1);
    // Tab-separated, numbers with the thousands separator.
    EXPECT_EQ(
        blnImportFile(db, input("t\t\t\t1,234.56\t\t\t\r\nshort\r\n", "tab.txt"), "Dest", "\t"),
        -1);
    // Rows from both imports land in the one table, each naming its own input file.
    const auto rows = errorRows();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].error, " 7 FIELDS REQUIRED AND  2 IN LINE");
    EXPECT_EQ(rows[1].error, " 7 FIELDS REQUIRED AND  1 IN LINE");
    EXPECT_EQ(rows[1].file, path("tab.txt"));
    ASSERT_EQ(count("Dest"), 1);
    // 1,234.56 is read with the UK thousands separator as 1234.56, which scales by 10000 to
    // 12345600.
    EXPECT_EQ(platform::CCur(value(0, "Price")).scaled, 12345600);
}

TEST_P(Import, RefusedUpdateIsRolledBackReportedOnceAndLogged) {
    db.Execute("CREATE TABLE K (Id LONG PRIMARY KEY, Name TEXT(10))");
    ScriptedUiHost h;
    h.answerBox(1);
    EXPECT_EQ(blnImportFile(db, input("1,a\r\n1,b\r\n2,c\r\n"), "K", ","), -1);
    ASSERT_EQ(h.boxes().size(), 1U);
    // The duplicate-key error is shown once and names blnImportFile_Sub as the routine.
    EXPECT_TRUE(h.boxes()[0].prompt.startsWith("Error: 3022 "));
    EXPECT_TRUE(h.boxes()[0].prompt.contains("Routine <blnImportFile_Sub>"));
    const auto rows = errorRows();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_TRUE(rows[0].error.startsWith("FAILED UPDATE WITH ")) << rows[0].error.toStdString();
    EXPECT_EQ(rows[0].line, 2);
    EXPECT_EQ(count("K"), 2);
}

TEST_P(Import, LongReasonsAndNamesAreCutToTheErrorTable) {
    // Thirty refused fields make a reason longer than the 255 characters the table holds.
    const QString table = "Table " + QString(30, 'q') + " 'x' \"y\"; DROP TABLE Dest";
    dao::TableDef def = db.CreateTableDef(table);
    for (int i = 0; i < 30; ++i) {
        def.Fields().Append(
            def.CreateField(QStringLiteral("LongFieldName%1").arg(i), dao::dbInteger));
    }
    db.TableDefs().Append(def);
    ScriptedUiHost h;
    // 29 commas give 30 fields, each z, which no integer field accepts. Each reason is at least 41
    // characters, so thirty of them run far past 255.
    EXPECT_EQ(blnImportFile(db, input(QByteArray("z,").repeated(29) + "z"), table, ","), -1);
    const auto rows = errorRows();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].error.size(), 255);
    EXPECT_TRUE(rows[0].error.startsWith("INVALID DATA TYPE IN FIELD LongFieldName0INVALID"));
    // The Table field holds 50 characters, so the name is cut to its first 50.
    EXPECT_EQ(rows[0].table, table.left(50));
    EXPECT_GE(blnTableExists(db, "Dest"), 0);
}

TEST_P(Import, DriverStages) {
    {
        SCOPED_TRACE("missing input file");
        ScriptedUiHost h;
        h.answerBox(1);
        const QString missing = path("missing.txt");
        // A missing input file brings a box and a beep and returns 0.
        EXPECT_EQ(blnImportFile(db, missing, "Dest", ","), 0);
        ASSERT_EQ(h.boxes().size(), 1U);
        EXPECT_EQ(h.boxes()[0].prompt, "Could not find the input file " + missing);
        EXPECT_EQ(h.boxes()[0].style, 0);
        EXPECT_EQ(h.boxes()[0].title, "Error");
        EXPECT_EQ(h.beeps(), 1);
    }
    {
        SCOPED_TRACE("missing table: quiet, before the error table is made");
        ScriptedUiHost h;
        // An unknown table returns 0 with no box, and the error table is not created.
        EXPECT_EQ(blnImportFile(db, input("a"), "Nowhere", ","), 0);
        EXPECT_TRUE(h.boxes().empty());
        EXPECT_EQ(blnTableExists(db, kImportErrorsTable), -1);
    }
    {
        SCOPED_TRACE("empty input file");
        ScriptedUiHost h;
        // An empty file is a success with no records and no error rows. The error table exists
        // afterwards, as errorRows here and the field check below both need.
        EXPECT_EQ(blnImportFile(db, input(""), "DEST", ","), -1);
        EXPECT_EQ(count("Dest"), 0);
        EXPECT_TRUE(errorRows().empty());
    }
    // The error table has exactly the six fields.
    const auto fields = db.TableDefs()[kImportErrorsTable].Fields();
    struct F {
        const char* name;
        int type;
        int size;
    };
    // Sizes are checked for text fields only.
    const F expected[] = {{"Date", dao::dbDate, 8},        {"Table", dao::dbText, 50},
                          {"File", dao::dbText, 255},      {"Error", dao::dbText, 255},
                          {"Import Line", dao::dbLong, 4}, {"Import text", dao::dbMemo, 0}};
    ASSERT_EQ(fields.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(fields[i].Name(), expected[i].name);
        EXPECT_EQ(fields[i].Type(), expected[i].type);
        if (expected[i].type == dao::dbText) {
            EXPECT_EQ(fields[i].Size(), expected[i].size);
        }
    }
}

TEST_P(Import, FieldListAndListings) {
    FieldList fields;
    // The table is found although named DEST. The types are the store's field codes in field
    // order: 10 text, 2 byte, 3 integer, 5 currency, 8 date, 1 Boolean and 12 memo.
    ASSERT_EQ(IntListFields_SizeandTypeAll(db, "DEST", fields), -1);
    EXPECT_EQ(fields.names,
              QStringList({"Name", "Small", "Qty", "Price", "Sold", "Flag", "Notes"}));
    EXPECT_EQ(fields.types, (std::vector<std::int16_t>{10, 2, 3, 5, 8, 1, 12}));
    EXPECT_EQ(fields.sizes[0], 10);
    FieldList untouched{{"keep"}, {1}, {1}};
    // An unknown table returns 0 and leaves the given list unchanged.
    EXPECT_EQ(IntListFields_SizeandTypeAll(db, "Nowhere", untouched), 0);
    EXPECT_EQ(untouched.names, QStringList{"keep"});

    QStringList names;
    std::vector<std::int16_t> kinds;
    // With no queries the lists hold one empty name and kind 0 rather than being empty.
    EXPECT_EQ(blnListQueries(db, names, kinds), -1);
    EXPECT_EQ(names, QStringList{""});
    EXPECT_EQ(kinds, std::vector<std::int16_t>{0});

    db.Execute("CREATE TABLE msysLower (a LONG)");
    db.Execute("CREATE TABLE [Paste Errors] (a LONG)");
    blnCreateKORVAImportErrors(db);
    db.CreateQueryDef("Q1", "SELECT * FROM Dest");
    // Dest, msysLower, the error table and Q1 make four. msysLower stays, so the MSys prefix is
    // matched with its case. Paste Errors is left out, and the query comes after the tables.
    EXPECT_EQ(blnListUserTablesAndQueries(db, names, kinds), -1);
    ASSERT_EQ(names.size(), 4) << names.join("|").toStdString();
    EXPECT_EQ(names.last(), "Q1");
    EXPECT_EQ(kinds.back(), kKindQuery);
    EXPECT_TRUE(names.contains("msysLower"));
    EXPECT_TRUE(names.contains(kImportErrorsTable));
    EXPECT_FALSE(names.contains("Paste Errors"));
    for (const auto& n : names) {
        EXPECT_FALSE(n.startsWith("MSys")) << n.toStdString();
    }
}

TEST(FieldCheck, ValuesAtAndOnePastEachRange) {
    platform::setDefaultLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    struct Case {
        int type;
        int size;
        const char* value;
        int status;
    };
    // Status 1 is accepted, 0 is refused with a reason appended, and 2 is not checked: binary type
    // 9, an empty value and an unknown type. Each range is tried at its edge and one past it.
    // Yes/no takes -1 and 0 but not 1. 12.6 passes as an integer and 1,000 as a long.
    const Case cases[] = {
        {1, 0, "-1", 1},
        {1, 0, "0", 1},
        {1, 0, "1", 0},
        {1, 0, "40000", 0},
        {2, 0, "255", 1},
        {2, 0, "256", 0},
        {2, 0, "-1", 0},
        {3, 0, "32767", 1},
        {3, 0, "32768", 0},
        {3, 0, "-32768", 1},
        {3, 0, "-32769", 0},
        {3, 0, "12.6", 1},
        {4, 0, "2147483647", 1},
        {4, 0, "2147483648", 0},
        {4, 0, "1,000", 1},
        {5, 0, "922337203685477.5807", 1},
        {5, 0, "922337203685477.5808", 0},
        {6, 0, "3.4E+38", 1},
        {6, 0, "3.5E+38", 0},
        {7, 0, "1.7E+308", 1},
        {7, 0, "1.8E+308", 0},
        {7, 0, "abc", 0},
        {8, 0, "25/12/1996", 1},
        {8, 0, "1996-12-25", 1},
        {8, 0, "12/25/1996", 1},
        {8, 0, "25121996", 1},
        {8, 0, "99999999", 0},
        {10, 10, "1234567890", 1},
        {10, 10, "12345678901", 0},
        {10, 0, "any length at all", 1},
        {12, 0, "memo", 1},
        {11, 0, "bytes", 1},
        {9, 0, "binary", 2},
        {3, 0, "", 2},
        {42, 0, "x", 2},
    };
    for (const auto& c : cases) {
        QString value = c.value;
        QString error = "before;";
        EXPECT_EQ(intCheckFieldData(static_cast<std::int16_t>(c.type),
                                    static_cast<std::int16_t>(c.size), "F", value, error),
                  c.status)
            << c.type << " " << c.value;
        // When the value passes or is not checked, the error text is left as it was.
        if (c.status != 0) {
            EXPECT_EQ(error, "before;") << c.value;
        }
    }
    // A date without separators passes its check and is rewritten in place as day-month-year with
    // dashes.
    QString value = "25121996";
    QString error;
    intCheckFieldData(8, 0, "D", value, error);
    EXPECT_EQ(value, "25-12-1996");
    platform::setDefaultLocale(QLocale::system());
}

TEST_P(Import, LinesOfAMegabyte) {
    // A megabyte of text in Memo is stored whole. The same text as the 10-character Name is
    // refused, and its error row keeps the whole line, the text plus six commas.
    const QByteArray big(1 << 20, 'm');
    ScriptedUiHost h;
    EXPECT_EQ(blnImportFile(db, input("x,,,,,," + big + "\r\n" + big + ",,,,,,\r\n"), "Dest", ","),
              -1);
    ASSERT_EQ(count("Dest"), 1);
    EXPECT_EQ(value(0, "Notes").asString().size(), big.size());
    const auto rows = errorRows();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].error, "TEXT DATA TOO LONG IN FIELD Name");
    EXPECT_EQ(rows[0].text.size(), big.size() + 6);
}

TEST_P(Import, QuotesInNamesAndBracketsAroundThem) {
    dao::TableDef def = db.CreateTableDef("c'd\"e");
    def.Fields().Append(def.CreateField("x'y", dao::dbInteger));
    def.Fields().Append(def.CreateField("p\"q", dao::dbText, 2));
    db.TableDefs().Append(def);
    ScriptedUiHost h;
    // A bracketed name names no table, whatever it holds.
    for (const char* name : {"[Dest]", "Dest]; DROP TABLE Dest; --", "[c'd\"e]"}) {
        EXPECT_EQ(blnImportFile(db, input("1,ab"), name, ","), 0) << name;
    }
    EXPECT_EQ(blnTableExists(db, kImportErrorsTable), -1);
    EXPECT_EQ(blnImportFile(db, input("1,ab\r\nz,abc\r\n"), "C'D\"E", ","), -1);
    EXPECT_EQ(
        errorRows(),
        (std::vector<ErrorRow>{{"INVALID DATA TYPE IN FIELD x'yTEXT DATA TOO LONG IN FIELD p\"q", 2,
                                "z,abc", "C'D\"E", path("in.txt")}}));
    EXPECT_EQ(count("c'd\"e"), 1);
    EXPECT_GE(blnTableExists(db, "Dest"), 0);
    EXPECT_TRUE(h.boxes().empty());
}
