// melodrome-db import into a file and into a catalogue of a server: lines in, rejects logged, the
// counts on standard output, and the exit status saying whether the import could run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/scoped_mount.h"
#include "tests/support/stores.h"

namespace {

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

ToolRun tool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(MELODROME_DB_EXE), args);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

class ImportCommandCases : public ::testing::Test, protected testing_support::StoreCase {
  protected:
    void SetUp() override {
        db = locationIn(file("db.mdb"), "db.mdb");
        ASSERT_EQ(tool({"create", db}).status, 0);
        ASSERT_EQ(
            tool({"sql", db, "CREATE TABLE Sales (Name TEXT(20), Qty LONG, Sold DATETIME)"}).status,
            0);
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile f(file(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return file(name);
    }
    QTemporaryDir dir;
    QString db;
};
class ImportCommand : public testing_support::OnBothStores<ImportCommandCases> {};
OVER_BOTH_STORES(ImportCommand);
// A disk of our own that fills.
class ImportCommandFile : public ImportCommandCases {};

}  // namespace

TEST_P(ImportCommand, ImportsAndLogsRejectsWithoutFailing) {
    const QString in = write("in.txt", "a,1,1996-12-25\r\nb,x,\r\n\r\nc,3,\r\n");
    const ToolRun r = tool({"import", db, "Sales", in});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), "2 lines added to Sales, 2 logged to \"KORVA Import Errors\"");
    // A second run appends to the same error table.
    const ToolRun again =
        tool({"import", db, "Sales", write("tab.txt", "d;4;\n"), "--delimiters", ";"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out.trimmed(), "1 lines added to Sales, 0 logged to \"KORVA Import Errors\"");
    const ToolRun count = tool({"sql", db, "SELECT COUNT(*) FROM [KORVA Import Errors]"});
    EXPECT_TRUE(count.out.contains("2")) << count.out.toStdString();
}

TEST_P(ImportCommand, CouldNotRun) {
    const QString in = write("in.txt", "a,1,\r\n");
    const ToolRun noTable = tool({"import", db, "Nowhere", in});
    EXPECT_EQ(noTable.status, 1);
    const ToolRun noInput = tool({"import", db, "Sales", file("missing.txt")});
    EXPECT_EQ(noInput.status, 1);
    EXPECT_TRUE(noInput.err.contains("Could not find the input file")) << noInput.err.toStdString();
    const ToolRun noDatabase =
        tool({"import", locationIn(file("none.mdb"), "none.mdb"), "Sales", in});
    EXPECT_EQ(noDatabase.status, 1);
    EXPECT_TRUE(noDatabase.err.contains("Could not find file")) << noDatabase.err.toStdString();
}

// A disk that fills during the import: the one error says so, the lines committed before it are
// in a sound database, and nothing after the error pretends a transaction went astray.
TEST_F(ImportCommandFile, AFullDiskIsReportedOnceAndKeepsWhatWasCommitted) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small disk needs root";
    ASSERT_TRUE(QDir(dir.path()).mkpath("small"));
    testing_support::ScopedMount disk("tmpfs", file("small"), "tmpfs", 0, "size=1m");
    ASSERT_TRUE(disk.mounted());
    ASSERT_TRUE(QFile::copy(file("db.mdb"), file("small/db.mdb")));
    QByteArray lines;
    for (int i = 0; i < 60000; ++i)
        lines += "Customer " + QByteArray::number(i) + "," + QByteArray::number(i) + ",\r\n";
    const ToolRun r = tool({"import", file("small/db.mdb"), "Sales", write("in.txt", lines)});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("61 Disk full")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("3034")) << r.err.toStdString();
    const ToolRun check = tool({"check", file("small/db.mdb")});
    EXPECT_EQ(check.status, 0) << check.out.toStdString() << check.err.toStdString();
    const ToolRun count = tool({"sql", file("small/db.mdb"), "SELECT COUNT(*) FROM Sales"});
    EXPECT_GT(count.out.trimmed().toInt(), 0) << count.out.toStdString();
}
