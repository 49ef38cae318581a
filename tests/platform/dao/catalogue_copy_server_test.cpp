// Copying a catalogue between a file and a server catalogue, either way, on a private cluster:
// everything arrives value for value, a server database that holds a catalogue is refused, and
// a copy that fails half-way leaves the server database as it was.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "platform/dao/catalogue_copy.h"
#include "platform/dao/database_impl.h"
#include "platform/dao/db_engine.h"
#include "platform/dao/store/pending_catalogue.h"
#include "platform/dao/store/store.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"
#include "tests/platform/dao/catalogue_sample.h"
#include "tests/platform/dao/dao_test_support.h"
#include "tests/support/private_postgres.h"

namespace dao = platform::dao;
using dao_test::errorOf;
using testing_support::PrivatePostgres;

namespace {

// One cluster for the cases of a process; a database of its own for each case.
class ServerCopy : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { server_ = std::make_unique<PrivatePostgres>(); }
    static void TearDownTestSuite() { server_.reset(); }
    void SetUp() override {
        // These cases run only where a server is meant to be there: without one they fail.
        ASSERT_TRUE(server_->available()) << server_->whyNot().toStdString();
        ASSERT_TRUE(dir.isValid());
        static int made = 0;
        database = QStringLiteral("copy_%1").arg(++made);
        ASSERT_TRUE(server_->createDatabase(database));
        dao::Database db = ws().CreateDatabase(path("source.mdb"));
        copy_test::fillSample(db);
        db.Close();
    }

    QString path(const QString& name) const {
        return platform::files::toWindowsPath(dir.path() + u'/' + name);
    }
    QString server() const { return server_->socketLocation(database); }
    dao::Workspace ws() { return engine.Workspaces(0); }

    void copy(const QString& from, const QString& to) {
        dao::Database source = ws().OpenDatabase(from, false, true);
        const auto pending = dao::storeFor(to).createPending(to);
        dao::copyCatalogue(*source.impl(), *pending->database());
        pending->commit();
        source.Close();
    }

    static std::unique_ptr<PrivatePostgres> server_;
    QTemporaryDir dir;
    QString database;
    dao::DBEngine engine;
};

std::unique_ptr<PrivatePostgres> ServerCopy::server_;

}  // namespace

// File to server and back again: each step carries everything.
TEST_F(ServerCopy, AFileGoesToAServerAndBack) {
    copy(path("source.mdb"), server());
    copy(server(), path("back.mdb"));
    dao::Database source = ws().OpenDatabase(path("source.mdb"), false, true);
    dao::Database onServer = ws().OpenDatabase(server(), false, true);
    copy_test::expectSameCatalogue(source, onServer);
    dao::Database back = ws().OpenDatabase(path("back.mdb"), false, true);
    copy_test::expectSameCatalogue(source, back);
}

// The rows of a table are read a page at a time by row key: a table of a few pages, with gaps
// in its keys and place markers in its name, arrives whole each way.
TEST_F(ServerCopy, ATableOfManyPagesArrivesWhole) {
    {
        dao::Database db = ws().OpenDatabase(path("source.mdb"));
        db.Execute(QStringLiteral("CREATE TABLE [Many %1 %2] ([N] LONG, [Name] TEXT(20))"));
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("Many %1 %2"));
        ws().BeginTrans();
        for (int n = 0; n < 12'345; ++n) {
            rs.AddNew();
            rs[QStringLiteral("N")].setValue(n);
            rs[QStringLiteral("Name")].setValue(QStringLiteral("row %1").arg(n));
            rs.Update();
        }
        ws().CommitTrans();
        rs.Close();
        db.Execute(QStringLiteral("DELETE FROM [Many %1 %2] WHERE [N] MOD 7 = 3"));
        db.Close();
    }
    copy(path("source.mdb"), server());
    copy(server(), path("back.mdb"));
    dao::Database source = ws().OpenDatabase(path("source.mdb"), false, true);
    dao::Database back = ws().OpenDatabase(path("back.mdb"), false, true);
    copy_test::expectSameCatalogue(source, back);
    dao::Recordset many = back.OpenRecordset(QStringLiteral("Many %1 %2"));
    many.MoveLast();
    EXPECT_EQ(many.RecordCount(), 12'345 - 12'345 / 7 - 1);
}

TEST_F(ServerCopy, RefusesAServerDatabaseThatHoldsACatalogue) {
    copy(path("source.mdb"), server());
    EXPECT_EQ(errorOf([&] { copy(path("source.mdb"), server()); }), 3204);
    dao::Database source = ws().OpenDatabase(path("source.mdb"), false, true);
    dao::Database onServer = ws().OpenDatabase(server(), false, true);
    copy_test::expectSameCatalogue(source, onServer);
}

// A copy abandoned half-way (here: after its first table) leaves no catalogue behind, so the
// same database takes the next copy.
TEST_F(ServerCopy, AnAbandonedCopyLeavesTheDatabaseAsItWas) {
    EXPECT_EQ(errorOf([&] {
                  dao::Database source = ws().OpenDatabase(path("source.mdb"), false, true);
                  const auto pending = dao::storeFor(server()).createPending(server());
                  dao::copyCatalogue(*source.impl(), *pending->database(),
                                     [](const QString& table, qint64) {
                                         if (table != copy_test::sampleTables().front().name)
                                             platform::raiseError(57);
                                     });
              }),
              57);
    EXPECT_EQ(errorOf([&] { ws().OpenDatabase(server(), false, true); }), 3000);
    copy(path("source.mdb"), server());
    dao::Database source = ws().OpenDatabase(path("source.mdb"), false, true);
    dao::Database onServer = ws().OpenDatabase(server(), false, true);
    copy_test::expectSameCatalogue(source, onServer);
}
