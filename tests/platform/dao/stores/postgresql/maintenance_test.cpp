// Repair and compaction of a catalogue on a server: the server's own checks, index rebuilds and
// vacuum, every row kept, and nothing done while another session uses the catalogue.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include "platform/dao/database_impl.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/location.h"
#include "platform/dao/stores/postgresql/connection.h"
#include "tests/platform/dao/dao_test_support.h"

using namespace platform::dao;
using dao_test::errorOf;

namespace {

class ServerMaintenance : public dao_test::DaoTest {
  protected:
    ServerMaintenance() { store_ = dao_test::Store::Server; }
    void SetUp() override {
        if (!dao_test::sharedServer().available())
            GTEST_FAIL() << "the private database server did not start: "
                         << dao_test::sharedServer().whyNot().toStdString();
        catalogue_ = location(QStringLiteral("shop"));
        Database db = ws().CreateDatabase(catalogue_);
        db.Execute("CREATE TABLE Tracks (ID LONG, Title TEXT(80), Notes MEMO)");
        db.Execute("CREATE UNIQUE INDEX ByID ON Tracks (ID)");
        Recordset rs = db.OpenRecordset("Tracks");
        ws().BeginTrans();
        for (int i = 0; i < 2000; ++i) {
            rs.AddNew();
            rs["ID"].setValue(std::int32_t(i));
            rs["Title"].setValue(QStringLiteral("Track %1").arg(i));
            rs["Notes"].setValue(QString(400, QLatin1Char('n')));
            rs.Update();
        }
        ws().CommitTrans();
        rs.Close();
        db.Close();
    }
    // One value from a plain session of the catalogue's database, as psql would ask it.
    QString ask(const char* sql) const {
        postgresql::Connection session(databaseLocation(catalogue_));
        PGresult* result = PQexec(session.handle(), sql);
        const QString value = PQresultStatus(result) == PGRES_TUPLES_OK
                                  ? QString::fromUtf8(PQgetvalue(result, 0, 0))
                                  : QString::fromUtf8(PQresultErrorMessage(result));
        PQclear(result);
        return value;
    }
    QString trackCount() const { return ask("SELECT count(*) FROM \"Tracks\""); }
    QString indexFile() const {
        return ask("SELECT relfilenode FROM pg_class WHERE relname LIKE 'Tracks%ByID%'");
    }
    QString tableSize() const { return ask("SELECT pg_total_relation_size('\"Tracks\"')"); }

    QString catalogue_;
};

}  // namespace

// Repair rebuilds every index from the rows and keeps them all, with the server's own checks
// where the database has them (amcheck) and with a full read where it does not.
TEST_F(ServerMaintenance, RepairRebuildsTheIndexesAndKeepsEveryRow) {
    for (const bool amcheck : {false, true}) {
        SCOPED_TRACE(amcheck ? "with amcheck" : "without amcheck");
        if (amcheck) {
            ASSERT_EQ(ask("CREATE EXTENSION IF NOT EXISTS amcheck; SELECT 'made'"), "made");
        }
        const QString before = indexFile();
        engine.RepairDatabase(catalogue_);
        EXPECT_NE(indexFile(), before) << "the index was built anew";
        EXPECT_EQ(trackCount(), "2000");
    }
}

// Compaction gives the space of deleted rows back, in place, and keeps the rest.
TEST_F(ServerMaintenance, CompactionGivesBackTheSpaceOfDeletedRows) {
    Database db = ws().OpenDatabase(catalogue_);
    db.Execute("DELETE FROM Tracks WHERE ID >= 100");
    db.Close();
    const qint64 before = tableSize().toLongLong();
    engine.CompactDatabase(catalogue_, catalogue_);
    EXPECT_LT(tableSize().toLongLong(), before / 4);
    EXPECT_EQ(trackCount(), "100");
}

// Another session of the server, of this engine or of any other program, refuses both, and the
// catalogue stays as it was.
TEST_F(ServerMaintenance, AnotherSessionRefusesBoth) {
    const QString before = indexFile();
    {
        postgresql::Connection other(databaseLocation(catalogue_));
        EXPECT_EQ(errorOf([&] { engine.RepairDatabase(catalogue_); }), eng::DatabaseInUse);
        EXPECT_EQ(errorOf([&] { engine.CompactDatabase(catalogue_, catalogue_); }),
                  eng::DatabaseInUse);
    }
    Database open = ws().OpenDatabase(catalogue_);
    platform::dao::DBEngine second;
    EXPECT_EQ(errorOf([&] { second.RepairDatabase(catalogue_); }), eng::DatabaseInUse);
    open.Close();
    EXPECT_EQ(indexFile(), before);
    EXPECT_EQ(trackCount(), "2000");
}

// A compacted copy elsewhere is what copy makes: compaction on a server works in place.
TEST_F(ServerMaintenance, CompactionIntoAnotherLocationIsRefused) {
    EXPECT_EQ(errorOf([&] { engine.CompactDatabase(catalogue_, path("elsewhere.mdb")); }),
              eng::InvalidOperation);
    EXPECT_FALSE(QFile::exists(host("elsewhere.mdb")));
}
