// Whole data sets through melodrome-db import, into a file and into a catalogue of a server:
// every line of a typed table and of a file of mixed line ends, compared with the expected table
// and error table as the tool prints them.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/stores.h"

namespace {

struct Run {
    int status = -1;
    QByteArray out;
};

// A day-month-year locale with "," grouping and "." decimals, as the expected files assume.
Run tool(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_GB.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_GB.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(MELODROME_DB_EXE), args);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput()};
}

QByteArray dataFile(const char* name) {
    QFile f(QStringLiteral(IMPORT_DATA_DIR "/") + QLatin1String(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class ImportDataSetCases : public ::testing::Test, protected testing_support::StoreCase {
  protected:
    // A server keeps no NUL inside text (it refuses such a value whole): in its runs the data
    // sets and what they leave hold another control character where the files hold NUL.
    QByteArray inStore(QByteArray bytes) const {
        return onServer() ? bytes.replace('\0', '\x01') : bytes;
    }
    QByteArray expected(const char* name) const { return inStore(dataFile(name)); }
    // The data set called name as this store's run reads it.
    QString input(const char* name) const {
        QFile f(dir.filePath(QLatin1String(name)));
        f.open(QIODevice::WriteOnly);
        f.write(expected(name));
        return f.fileName();
    }
    QTemporaryDir dir;
};
class ImportDataSets : public testing_support::OnBothStores<ImportDataSetCases> {};
OVER_BOTH_STORES(ImportDataSets);

}  // namespace

TEST_P(ImportDataSets, TablesAndErrorTableMatchLineForLine) {
    const QString db = locationIn(dir.filePath("sets.mdb"), "sets.mdb");
    ASSERT_EQ(tool({"create", db}).status, 0);
    ASSERT_EQ(tool({"sql", db,
                    "CREATE TABLE T (Txt TEXT(5), B BYTE, I SHORT, L LONG, C CURRENCY, S SINGLE, "
                    "D DOUBLE, Y YESNO, DT DATETIME, M MEMO)"})
                  .status,
              0);
    ASSERT_EQ(tool({"sql", db, "CREATE TABLE E (Txt TEXT(5))"}).status, 0);

    // Table names in other letter case; the second import adds to the same error table.
    EXPECT_EQ(tool({"import", db, "t", input("typed.txt"), "--delimiters", ";"}).out,
              "17 lines added to t, 22 logged to \"KORVA Import Errors\"\n");
    // A file that holds CRs ends its lines at CR and CR LF only: its lone LF stays in "b".
    EXPECT_EQ(tool({"import", db, "e", input("line_ends.txt")}).out,
              "4 lines added to e, 3 logged to \"KORVA Import Errors\"\n");

    EXPECT_EQ(tool({"sql", db, "SELECT * FROM T"}).out, expected("typed_records.tsv"));
    EXPECT_EQ(tool({"sql", db, "SELECT * FROM E"}).out, expected("line_ends_records.tsv"));
    EXPECT_EQ(tool({"sql", db,
                    "SELECT [Table], [Import Line], [Error], [Import text] "
                    "FROM [KORVA Import Errors]"})
                  .out,
              expected("errors.tsv"));
    EXPECT_EQ(tool({"sql", db,
                    "SELECT COUNT(*) FROM [KORVA Import Errors] WHERE [Date] IS NULL OR [File] "
                    "NOT LIKE '*\\typed.txt' AND [File] NOT LIKE '*\\line_ends.txt'"})
                  .out,
              "0\n");
}
