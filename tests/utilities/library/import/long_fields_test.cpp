// Long field transfer in pieces, both ways, at the sizes around the piece length.
#include "utilities/library/import/long_fields.h"

#include <QFile>

#include "tests/utilities/library/import/import_fixture.h"

using testing_support::ScriptedUiHost;
using namespace utilities;

namespace {

// Adds a Docs table whose Body and Blob columns are the long fields under test, beside a LONG Id
// column, and seeds one row with Id 1 before any test opens a recordset.
class LongFieldCases : public import_test::ImportTest {
  protected:
    void SetUp() override {
        ImportTest::SetUp();
        db.Execute("CREATE TABLE Docs (Id LONG, Body MEMO, Blob LONGBINARY, Short TEXT(5))");
        db.Execute("INSERT INTO Docs (Id) VALUES (1)");
    }
    // Reads a file of the test folder whole; a file that cannot be opened reads as an empty array,
    // so a missing output fails the comparison.
    QByteArray read(const QString& name) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Fills the bytes with letters stepping by seven: index 0 gives 'a', 1 gives 'h', 4 gives 'c'
    // since 28 mod 26 is 2, so any shifted or dropped byte breaks equality.
    static QByteArray pattern(int size) {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7) % 26);
        return bytes;
    }
};
class LongFields : public testing_support::OnBothStores<LongFieldCases> {};
OVER_BOTH_STORES(LongFields);

}  // namespace

TEST_P(LongFields, RoundTripAtEverySizeAroundThePiece) {
    ScriptedUiHost h;
    // The sizes straddle 2000: empty, one byte, one short, exact, one and two past, and 5000 for
    // several pieces, each tried on the text and the binary column.
    for (const int size : {0, 1, 1999, 2000, 2001, 2002, 5000}) {
        SCOPED_TRACE(size);
        for (const char* field : {"Body", "Blob"}) {
            const QByteArray bytes = pattern(size);
            const QString in = input(bytes, "in.bin");
            auto rs = db.OpenRecordset("Docs");
            // Both transfer functions report success as -1 and failure as 0, as the failure tests
            // check.
            ASSERT_EQ(blnFileToTable(rs, field, in), -1);
            EXPECT_EQ(rs[field].FieldSize(), size);
            EXPECT_EQ(rs[field].GetChunk(0, size), bytes);
            // Written over a longer file, which keeps nothing of its old bytes.
            const QString out = input(QByteArray(6000, 'Z'), "out.bin");
            ASSERT_EQ(blnTableToFile(rs, field, out), -1);
            // Exact equality includes the length, so any of the 6000 'Z' bytes left past the
            // written data would show.
            EXPECT_EQ(read("out.bin"), bytes);
            rs.Close();
        }
    }
    // No box may appear on any success; the scripted host records every box that would.
    EXPECT_TRUE(h.boxes().empty());
}

TEST_P(LongFields, FailuresAreReportedWithTheirOwnSentence) {
    auto rs = db.OpenRecordset("Docs");
    ScriptedUiHost h;
    h.answerBox(1);
    h.answerBox(1);
    EXPECT_EQ(blnFileToTable(rs, "Body", path("missing.bin")), 0);
    EXPECT_EQ(blnTableToFile(rs, "Nowhere", path("out.bin")), 0);
    ASSERT_EQ(h.boxes().size(), 2U);
    EXPECT_TRUE(h.boxes()[0].prompt.contains("Routine <blnFileToTable>"));
    EXPECT_TRUE(h.boxes()[0].prompt.endsWith("Unable to copy file to Table"));
    EXPECT_TRUE(h.boxes()[1].prompt.endsWith("Unable copy Table to File"));
    rs.CancelUpdate();
    rs.Close();
}

TEST_P(LongFields, EmptyFileLeavesEmptyTextAndEveryByteSurvives) {
    ScriptedUiHost h;
    QByteArray all(512, '\0');
    for (int i = 0; i < all.size(); ++i) all[i] = static_cast<char>(i % 256);
    auto rs = db.OpenRecordset("Docs");
    ASSERT_EQ(blnFileToTable(rs, "Body", input("", "empty.bin")), -1);
    EXPECT_FALSE(rs["Body"].Value().isNull());
    EXPECT_EQ(rs["Body"].Value().asString(), "");
    ASSERT_EQ(blnFileToTable(rs, "Blob", input(all, "all.bin")), -1);
    ASSERT_EQ(blnTableToFile(rs, "Blob", path("back.bin")), -1);
    EXPECT_EQ(read("back.bin"), all);
    // An empty field makes an empty file.
    ASSERT_EQ(blnTableToFile(rs, "Body", path("none.bin")), -1);
    EXPECT_TRUE(QFile::exists(dir.filePath("none.bin")));
    EXPECT_EQ(read("none.bin"), QByteArray());
    rs.Close();
    EXPECT_TRUE(h.boxes().empty());
}

TEST_P(LongFields, AFieldOfTheWrongTypeIsReported) {
    auto rs = db.OpenRecordset("Docs");
    ScriptedUiHost h;
    h.answerBox(1);
    // Id is a LONG number column, so the import is refused with the same sentence as a missing
    // file.
    EXPECT_EQ(blnFileToTable(rs, "Id", input("12", "in.bin")), 0);
    ASSERT_EQ(h.boxes().size(), 1U);
    EXPECT_TRUE(h.boxes()[0].prompt.endsWith("Unable to copy file to Table"));
    rs.CancelUpdate();
    rs.Close();
}
