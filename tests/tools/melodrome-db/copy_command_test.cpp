// melodrome-db copy, run as a child process: a catalogue file copied into a new one carries
// everything and says what it copied; a refused or failed copy leaves nothing at DEST.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "platform/dao/db_engine.h"
#include "platform/files/paths.h"
#include "tests/platform/dao/catalogue_sample.h"
#include "tests/support/sandbox.h"
#include "tests/tools/melodrome-db/tool_process.h"

namespace {

using tool_test::tool;
using tool_test::ToolRun;

// Each test gets a fresh sandbox directory holding source.mdb, which is created through the engine
// and filled with the sample catalogue.
class CopyCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        // The static counter and the process id keep each test's directory distinct, both within
        // one run and across runs at the same time.
        static int n = 0;
        root = testing_support::sandboxRoot() +
               QStringLiteral("/c/copy%1-%2").arg(::getpid()).arg(++n);
        ASSERT_TRUE(QDir().mkpath(root));
        platform::dao::Database db = engine.Workspaces(0).CreateDatabase(engineName("source.mdb"));
        copy_test::fillSample(db);
        db.Close();
    }
    QString host(const QString& name) const { return root + u'/' + name; }
    // The engine takes Windows-style paths, while the tool and QDir take host paths, so host and
    // engineName give both forms of one file.
    QString engineName(const QString& name) const {
        return platform::files::toWindowsPath(host(name));
    }
    QStringList listing() const {
        // Hidden files are listed too, so any extra file left beside the catalogues shows up in
        // the comparison.
        return QDir(root).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QString root;
    platform::dao::DBEngine engine;
};

}  // namespace

TEST_F(CopyCommand, CopiesAFileIntoANewOneAndSaysWhatItCopied) {
    const ToolRun r = tool({"copy", host("source.mdb"), host("copy.mdb")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QStringList expected;
    // Expects one line per sample table and then a summary; the summary's fixed totals of 3
    // tables, 28 rows, 4 indexes and 1 query have to agree with sampleTables.
    for (const auto& t : copy_test::sampleTables())
        expected << QStringLiteral("copied: %1: %2 rows, %3 indexes")
                        .arg(t.name)
                        .arg(t.rows)
                        .arg(t.indexes);
    expected << QStringLiteral(
                    "%1 copied into %2: 3 tables, 28 rows, 4 indexes, 1 queries; every "
                    "count matches the source")
                    .arg(host("source.mdb"), host("copy.mdb"));
    EXPECT_EQ(r.out.trimmed().split(u'\n'), expected);
    EXPECT_EQ(listing(), (QStringList{"copy.mdb", "source.mdb"}));
    auto source = engine.Workspaces(0).OpenDatabase(engineName("source.mdb"), false, true);
    auto copy = engine.Workspaces(0).OpenDatabase(engineName("copy.mdb"), false, true);
    copy_test::expectSameCatalogue(source, copy);
}

// Each refusal is one line on standard error with the engine's number, and DEST is as it was.
TEST_F(CopyCommand, ARefusedOrFailedCopyLeavesNothingAtDest) {
    // Creates taken.mdb empty so the first case has an existing DEST, and its size is checked as
    // still zero at the end.
    ASSERT_TRUE(QFile(host("taken.mdb")).open(QIODevice::WriteOnly));
    const struct {
        const char* what;
        QStringList args;
        tool_test::ChildLimits limits;
        const char* error;
    } cases[] = {
        {"a DEST that exists", {"copy", host("source.mdb"), host("taken.mdb")}, {}, "(error 3204)"},
        {"a SOURCE that is missing",
         {"copy", host("missing.mdb"), host("new.mdb")},
         {},
         "(error 3024)"},
        {"a disk that fills half-way",
         {"copy", host("source.mdb"), host("new.mdb")},
         {1'000'000, false},
         "(error 61)"},
    };
    // Each case runs the tool under its own limits, and only the third sets any: the ones its
    // description calls a disk that fills half-way.
    for (const auto& c : cases) {
        const ToolRun r = tool(c.args, c.limits);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.error)))
            << c.what << ": " << r.err.toStdString();
        EXPECT_EQ(r.err.count(u'\n'), 1) << c.what;
        // The listing must still be just source.mdb and taken.mdb, with no new.mdb and no partial
        // file left behind.
        EXPECT_EQ(listing(), (QStringList{"source.mdb", "taken.mdb"})) << c.what;
    }
    EXPECT_EQ(QFile(host("taken.mdb")).size(), 0);
}

TEST_F(CopyCommand, IsListedWithItsUsage) {
    const ToolRun overview = tool({"--help"});
    EXPECT_TRUE(overview.out.contains("  copy SOURCE DEST")) << overview.out.toStdString();
    const ToolRun help = tool({"copy", "--help"});
    EXPECT_TRUE(help.out.startsWith("usage: melodrome-db copy SOURCE DEST\n"))
        << help.out.toStdString();
    // A missing DEST is a usage error with exit status 2, distinct from the status 1 of a refused
    // copy.
    EXPECT_EQ(tool({"copy", host("source.mdb")}).status, 2);
}
