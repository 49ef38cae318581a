// Copying a catalogue between files: everything arrives value for value, the source is read as
// it stood when the copy began, and a refused or failed copy leaves nothing at its destination.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "platform/dao/catalogue_copy.h"
#include "platform/dao/database_impl.h"
#include "platform/dao/db_engine.h"
#include "platform/dao/store/pending_catalogue.h"
#include "platform/dao/store/store.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"
#include "tests/platform/dao/catalogue_sample.h"
#include "tests/platform/dao/dao_test_support.h"
#include "tests/support/scoped_mount.h"

namespace dao = platform::dao;
using dao_test::errorOf;

namespace {

// A fresh temporary folder and engine for each case, with source.mdb filled from the shared sample
// before the case runs.
class CatalogueCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        dao::Database db = ws().CreateDatabase(path("source.mdb"));
        copy_test::fillSample(db);
        db.Close();
    }

    // host() is for QFile, QDir and the child process; path() is the Windows form the database
    // calls take.
    QString host(const QString& name) const { return dir.path() + u'/' + name; }
    QString path(const QString& name) const { return platform::files::toWindowsPath(host(name)); }
    dao::Workspace ws() { return engine.Workspaces(0); }
    dao::Database source(bool readOnly = true) {
        return ws().OpenDatabase(path("source.mdb"), false, readOnly);
    }
    // Hidden and system files are listed too, sorted by name, so any file a copy leaves behind
    // breaks an exact comparison.
    QStringList namesIn(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // Copies source.mdb into a new file through a pending catalogue, as the command does.
    dao::CopySummary copyInto(const QString& name, const dao::CopyProgress& progress = {}) {
        // Opens the source, makes the pending destination, copies, commits, then closes the
        // source; the summary is returned only after the commit.
        dao::Database from = source();
        const auto pending = dao::storeFor(path(name)).createPending(path(name));
        const dao::CopySummary summary =
            dao::copyCatalogue(*from.impl(), *pending->database(), progress);
        pending->commit();
        from.Close();
        return summary;
    }

    QTemporaryDir dir;
    dao::DBEngine engine;
};

}  // namespace

TEST_F(CatalogueCopy, CarriesEveryTableIndexValueAndQuery) {
    const dao::CopySummary summary = copyInto("copy.mdb");
    // Exactly two files: the copy leaves nothing else in the folder.
    EXPECT_EQ(namesIn(dir.path()), (QStringList{"copy.mdb", "source.mdb"}));
    ASSERT_EQ(summary.tables.size(), copy_test::sampleTables().size());
    for (size_t i = 0; i < summary.tables.size(); ++i) {
        EXPECT_EQ(summary.tables[i].name, copy_test::sampleTables()[i].name);
        EXPECT_EQ(summary.tables[i].rows, copy_test::sampleTables()[i].rows) << i;
        EXPECT_EQ(summary.tables[i].indexes, copy_test::sampleTables()[i].indexes) << i;
    }
    EXPECT_EQ(summary.queries, 1);
    dao::Database from = source();
    dao::Database copy = ws().OpenDatabase(path("copy.mdb"), false, true);
    copy_test::expectSameCatalogue(from, copy);
}

// The copy keeps working as a catalogue of the engine: its key and required unique field
// refuse what the source's refused, and its stored query runs.
TEST_F(CatalogueCopy, TheCopyKeepsItsRules) {
    copyInto("copy.mdb");
    dao::Database copy = ws().OpenDatabase(path("copy.mdb"), false, false);
    // A name holding quotes, semicolons and SQL text, kept in brackets, so the copy must carry it
    // as a name and never run it.
    const QString table = QStringLiteral("[Odd \"Name\"; DROP TABLE \"Every Type\"; --]");
    const struct {
        const char* what;
        QString sql;
        int error;
    } cases[] = {
        {"a key taken", QStringLiteral("INSERT INTO %1 ([Key \"1\";], [Code;]) VALUES (10, 'new')"),
         3022},
        {"a unique value taken",
         QStringLiteral("INSERT INTO %1 ([Key \"1\";], [Code;]) VALUES (1, 'C''1\";')"), 3022},
        {"a required field left empty", QStringLiteral("INSERT INTO %1 ([Key \"1\";]) VALUES (2)"),
         3314},
        {"a new row", QStringLiteral("INSERT INTO %1 ([Key \"1\";], [Code;]) VALUES (3, 'new')"),
         0},
    };
    for (const auto& c : cases) {
        // errorOf gives 0 when nothing is raised, so the new row must go in without error.
        EXPECT_EQ(errorOf([&] { copy.Execute(c.sql.arg(table)); }), c.error) << c.what;
    }
    dao::Recordset titles = copy.OpenRecordset(copy_test::kSampleQuery);
    EXPECT_FALSE(titles.Eof());
}

// A row another program commits while the copy runs is not in the copy, and the copy's counts
// still match: the source was read as it stood when the copy began.
TEST_F(CatalogueCopy, ReadsTheSourceAsItStoodWhenItBegan) {
    // -1 until the writer has run, so only the first progress call starts it, while the copy is
    // under way.
    int added = -1;
    const auto summary = copyInto("copy.mdb", [&](const QString&, qint64) {
        if (added >= 0)
            return;
        QProcess writer;
        writer.start(QStringLiteral(MELODROME_DB_EXE),
                     {"sql", host("source.mdb"),
                      "INSERT INTO [Every Type] ([Title]) VALUES ('added meanwhile')"});
        writer.waitForFinished(60000);
        added = writer.exitCode();
    });
    // Exit code 0 proves the other program's row was committed before the copy finished.
    ASSERT_EQ(added, 0);
    EXPECT_EQ(summary.tables.front().rows, copy_test::sampleTables().front().rows);
    dao::Database copy = ws().OpenDatabase(path("copy.mdb"), false, true);
    EXPECT_EQ(copy.OpenRecordset("Every Type").RecordCount(),
              copy_test::sampleTables().front().rows);
    EXPECT_EQ(source().OpenRecordset("Every Type").RecordCount(),
              copy_test::sampleTables().front().rows + 1);
}

TEST_F(CatalogueCopy, RefusesWhatItCannotDoWholly) {
    // An empty file is made first, so the copy meets a destination that already exists.
    ASSERT_TRUE(QFile(host("taken.mdb")).open(QIODevice::WriteOnly));
    const struct {
        const char* what;
        std::function<void()> copy;
        int error;
    } cases[] = {
        {"a destination that exists", [&] { copyInto("taken.mdb"); }, 3204},
        {"a destination without its transaction",
         [&] {
             dao::Database from = source();
             // A database opened directly rather than through a pending catalogue is refused with
             // 3034.
             dao::Database to = ws().CreateDatabase(path("open.mdb"));
             dao::copyCatalogue(*from.impl(), *to.impl());
         },
         3034},
        {"a source inside a workspace transaction",
         [&] {
             dao::Database from = source(false);
             const auto pending = dao::storeFor(path("busy.mdb")).createPending(path("busy.mdb"));
             ws().BeginTrans();
             copy_test::addRow(from);
             const int error =
                 errorOf([&] { dao::copyCatalogue(*from.impl(), *pending->database()); });
             // Rolls back before raising again, so later cases do not find the workspace inside a
             // transaction.
             ws().Rollback();
             if (error != 0)
                 platform::raiseError(error);
         },
         3219},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf(c.copy), c.error) << c.what;
    }
    QFile taken(host("taken.mdb"));
    EXPECT_EQ(taken.size(), 0) << "the existing file is left as it was";
    // open.mdb stays as made by CreateDatabase; busy.mdb, never committed, is not there.
    EXPECT_EQ(namesIn(dir.path()), (QStringList{"open.mdb", "source.mdb", "taken.mdb"}));
}

// The destination's disk fills half-way through the long values: the copy fails with the
// disk's error and its folder holds nothing of it.
TEST_F(CatalogueCopy, AFullDiskLeavesNothingBehind) {
    // Mounting a 1 MiB tmpfs needs root, so other users skip this case.
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small disk needs root";
    ASSERT_TRUE(QDir(dir.path()).mkpath("small"));
    testing_support::ScopedMount tmpfs("tmpfs", host("small"), "tmpfs", 0, "size=1m");
    ASSERT_TRUE(tmpfs.mounted());
    // The disk's error is 61, the small folder is left empty, and the source keeps its sample row
    // count.
    EXPECT_EQ(errorOf([&] { copyInto("small/copy.mdb"); }), 61);
    EXPECT_EQ(namesIn(host("small")), QStringList{});
    dao::Database from = source();
    EXPECT_EQ(from.OpenRecordset("Every Type").RecordCount(),
              copy_test::sampleTables().front().rows);
}
