// The server store on a real server: values of every kind come back as they went, names and
// values never change what a statement does, the server's own sessions decide "in use", a
// database of another schema is refused, and a failed line or a stopped server loses no line
// that was committed.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QHostAddress>
#include <QTcpServer>
#include <cmath>
#include <limits>

#include "platform/dao/database_impl.h"
#include "platform/dao/field_types.h"
#include "platform/dao/location.h"
#include "platform/dao/stores/postgresql/connection.h"
#include "tests/platform/dao/dao_test_support.h"

using namespace platform::dao;
using dao_test::descriptionOf;
using dao_test::errorOf;

namespace {

class ServerStore : public dao_test::DaoTest {
  protected:
    ServerStore() { store_ = dao_test::Store::Server; }
    void SetUp() override {
        if (!dao_test::sharedServer().available())
            GTEST_FAIL() << "the private database server did not start: "
                         << dao_test::sharedServer().whyNot().toStdString();
    }
    // A plain session of the server on the database at location, as psql would hold one.
    static postgresql::Connection plainSession(const QString& location) {
        return postgresql::Connection(databaseLocation(location));
    }
    static void plainExec(const postgresql::Connection& session, const char* sql) {
        PGresult* result = PQexec(session.handle(), sql);
        ASSERT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQresultErrorMessage(result);
        PQclear(result);
    }
    // One line of an import: its row added in a transaction of its own.
    void importLine(Recordset& rs, int n) {
        ws().BeginTrans();
        rs.AddNew();
        rs["n"].setValue(std::int32_t(n));
        rs.Update();
        ws().CommitTrans();
    }
    static int rows(Database& db, const QString& table) {
        return db.OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(table)).RecordCount();
    }
};

QByteArray everyByte(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

}  // namespace

// Each storage kind in the column type that keeps it, bound and read back by the store itself.
TEST_F(ServerStore, EveryStorageKindComesBackAsItWent) {
    Database db = create();
    db.Execute("CREATE TABLE v (i LONG, d DOUBLE, t MEMO, b LONGBINARY)");
    platform::dao::Connection& connection = db.impl()->db();
    struct Case {
        const char* why;
        const char* column;
        QVariant value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"no value, whole number", "i", QVariant()},
        {"no value, bytes", "b", QVariant()},
        {"zero", "i", QVariant(qlonglong(0))},
        {"a truth value's -1", "i", QVariant(qlonglong(-1))},
        {"the largest whole number", "i", QVariant(std::numeric_limits<qlonglong>::max())},
        {"the smallest whole number", "i", QVariant(std::numeric_limits<qlonglong>::min())},
        {"a fraction with no exact binary form", "d", QVariant(0.1)},
        {"the smallest double", "d", QVariant(std::numeric_limits<double>::denorm_min())},
        {"a huge negative double", "d", QVariant(-1.7976931348623157e308)},
        {"infinity", "d", QVariant(inf)},
        {"empty text, not absent", "t", QVariant(QString(QLatin1String("")))},
        {"text beyond ASCII", "t", QVariant(QStringLiteral("Gr\u00F6\u00DFe \u20AC \U0001F600"))},
        {"text of a megabyte", "t", QVariant(QString(1 << 20, QLatin1Char('m')))},
        {"empty bytes, not absent", "b", QVariant(QByteArray(""))},
        {"every byte value", "b", QVariant(everyByte(256))},
        {"bytes of five megabytes", "b", QVariant(everyByte(5 << 20))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        db.Execute("DELETE FROM v");
        const QString column = connection.dialect().quoteIdent(QString::fromUtf8(c.column));
        auto insert = connection.prepare(QStringLiteral("INSERT INTO \"v\" (%1) VALUES (?)").arg(column));
        insert->bind(1, c.value);
        insert->step();
        auto select = connection.prepare(QStringLiteral("SELECT %1 FROM \"v\"").arg(column));
        ASSERT_TRUE(select->step());
        const QVariant back = select->column(0);
        EXPECT_EQ(back.isNull(), c.value.isNull());
        if (!c.value.isNull()) {
            EXPECT_EQ(back.metaType(), c.value.metaType());
            EXPECT_TRUE(back == c.value) << back.toString().left(80).toStdString();
        }
    }
}

// The server keeps no NUL inside text: such a text is refused whole, and nothing of it is
// written; the same bytes are kept as a binary value.
TEST_F(ServerStore, TextHoldingANulIsRefusedAndBytesHoldingOneAreKept) {
    Database db = create();
    db.Execute("CREATE TABLE v (t MEMO, b LONGBINARY)");
    Recordset rs = db.OpenRecordset("v");
    rs.AddNew();
    rs["t"].setValue(QString(QStringLiteral("before") + QChar(0) + QStringLiteral("after")));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), 3421);
    rs.CancelUpdate();
    EXPECT_EQ(rows(db, "v"), 0);
    rs.AddNew();
    rs["b"].AppendChunk(QByteArray("before\0after", 12));
    rs.Update();
    rs.MoveFirst();
    EXPECT_EQ(rs["b"].GetChunk(0, 100), QByteArray("before\0after", 12));
}

// A "?" inside a literal or a name is text; only the values are bound.
TEST_F(ServerStore, MarksInsideLiteralsAndNamesAreNotValues) {
    Database db = create();
    db.Execute("CREATE TABLE [wh?at] ([a?b] TEXT(20), n LONG)");
    db.Execute("INSERT INTO [wh?at] ([a?b], n) VALUES ('?', 1)");
    db.Execute("INSERT INTO [wh?at] ([a?b], n) VALUES ('it''s ?', 2)");
    Recordset rs = db.OpenRecordset("SELECT [a?b] FROM [wh?at] WHERE [a?b] = 'it''s ?'");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["a?b"].Value().asString(), "it's ?");
    auto s = db.impl()->db().prepare(
        QStringLiteral("SELECT '?' AS \"x?\", ? AS \"y\" /* ? */ -- ?\n"));
    s->bind(1, QVariant(qlonglong(7)));
    ASSERT_TRUE(s->step());
    EXPECT_EQ(s->column(0).toString(), "?");
    EXPECT_EQ(s->column(1).toLongLong(), 7);
    EXPECT_EQ(s->columnName(0), "x?");
}

// Hostile table and field names are names: the catalogue and every other table stay.
TEST_F(ServerStore, HostileNamesStayNames) {
    Database db = create();
    db.Execute("CREATE TABLE Students (n LONG)");
    const char* names[] = {
        "Robert'); DROP TABLE Students;--",
        "x\"; DROP TABLE \"MSysObjects",
        "semi;colon",
        "\"",
        "''",
        "$1",
        "/* open",
        "-- line",
        "\u00C5ngstr\u00F6m \u20AC",
        "returning",
        "x RETURNING *",
    };
    int made = 2;
    for (const char* name : names) {
        const QString hostile = QString::fromUtf8(name);
        SCOPED_TRACE(name);
        TableDef td = db.CreateTableDef(hostile);
        td.Fields().Append(td.CreateField(hostile, dbText, 50));
        db.TableDefs().Append(td);
        Recordset rs = db.OpenRecordset(hostile);
        EXPECT_EQ(rs.RecordCount(), 0);  // the keys are read now, and the added ones follow
        for (const QString& value : {QStringLiteral("first"), hostile}) {
            rs.AddNew();
            rs[hostile].setValue(value);
            rs.Update();
        }
        rs.MoveLast();  // the row the recordset added last, by the key the store gave it
        EXPECT_EQ(rs[hostile].Value().asString(), hostile);
        Recordset back = db.OpenRecordset(hostile);
        EXPECT_EQ(back[0].Value().asString(), "first");
        EXPECT_EQ(back[0].Name(), hostile);
        ++made;
    }
    EXPECT_EQ(db.TableDefs().Count(), made + 1);
    EXPECT_EQ(rows(db, "Students"), 0);
}

// The server cuts names longer than its limit: a name that would be cut is refused, so two
// names alike in their first 63 bytes never name one table.
TEST_F(ServerStore, NamesTheServerWouldCutAreRefused) {
    Database db = create();
    const QString longest(63, QLatin1Char('a'));
    db.Execute(QStringLiteral("CREATE TABLE [%1] (n LONG)").arg(longest));
    struct Case {
        const char* why;
        QString sql;
    };
    const Case cases[] = {
        {"64 letters", QStringLiteral("CREATE TABLE [%1b] (n LONG)").arg(longest)},
        {"a field name", QStringLiteral("CREATE TABLE t ([%1b] LONG)").arg(longest)},
        {"an index of a long table name",
         QStringLiteral("CREATE INDEX i ON [%1] (n)").arg(longest)},
        {"32 two-byte letters", QStringLiteral("CREATE TABLE [%1] (n LONG)")
                                    .arg(QString(32, QChar(0x00E9)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(errorOf([&] { db.Execute(c.sql); }), 3125);
    }
    EXPECT_EQ(db.TableDefs().Count(), 3);
    EXPECT_EQ(rows(db, longest), 0);
}

// Open exclusively: refused while any other session uses the database, psql's as much as the
// engine's; while it is held, nobody opens the catalogue.
TEST_F(ServerStore, ExclusiveOpenCountsEverySessionOfTheServer) {
    const QString at = location("t.mdb");
    create().Close();
    {
        const postgresql::Connection psql = plainSession(at);
        EXPECT_TRUE(descriptionOf([&] { ws().OpenDatabase(at, true); }).contains("(-8194)"));
    }
    {
        Database shared = ws().OpenDatabase(at);
        EXPECT_TRUE(descriptionOf([&] { ws().OpenDatabase(at, true); }).contains("(-8194)"));
    }
    Database exclusive = ws().OpenDatabase(at, true);
    EXPECT_TRUE(descriptionOf([&] { ws().OpenDatabase(at); }).contains("(-8194)"));
    EXPECT_TRUE(descriptionOf([&] { ws().OpenDatabase(at, false, true); }).contains("(-8194)"));
    exclusive.Close();
    ws().OpenDatabase(at).Close();
}

TEST_F(ServerStore, OpeningRefusesWhatIsNoCatalogueOfTheEngine) {
    const QString foreign = location("foreign");
    ASSERT_TRUE(dao_test::sharedServer().createDatabase(databaseLocation(foreign)
                                                            .server->value("dbname")));
    {
        const postgresql::Connection psql = plainSession(foreign);
        plainExec(psql, "CREATE TABLE customers (id int PRIMARY KEY, name text)");
    }
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString closedPort =
        QStringLiteral("postgresql://clerk@127.0.0.1:%1/c").arg(probe.serverPort());
    probe.close();
    struct Case {
        const char* why;
        QString location;
        int error;
        const char* says;
    };
    const Case cases[] = {
        {"a database of another schema", foreign, 3000, "(-8188)"},
        {"no database of that name", location("missing"), 3024, "does not exist"},
        {"no server", closedPort, 3024, "Connection refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(errorOf([&] { ws().OpenDatabase(c.location); }), c.error);
        EXPECT_TRUE(descriptionOf([&] { ws().OpenDatabase(c.location); }).contains(c.says))
            << descriptionOf([&] { ws().OpenDatabase(c.location); }).toStdString();
    }
    // Creating the catalogue there leaves the other schema's tables alone; a second time is
    // refused as for a file that exists.
    ws().CreateDatabase(foreign).Close();
    EXPECT_EQ(errorOf([&] { ws().CreateDatabase(foreign); }), 3204);
    const postgresql::Connection psql = plainSession(foreign);
    plainExec(psql, "INSERT INTO customers VALUES (1, 'kept')");
}

TEST_F(ServerStore, AReadOnlyOpenWritesNothing) {
    const QString at = location("t.mdb");
    create().Execute("CREATE TABLE t (n LONG)");
    Database db = ws().OpenDatabase(at, false, true);
    EXPECT_EQ(errorOf([&] { db.Execute("INSERT INTO t (n) VALUES (1)"); }), 3027);
    EXPECT_EQ(errorOf([&] { db.OpenRecordset("t").AddNew(); }), 3027);
    EXPECT_EQ(rows(db, "t"), 0);
}

// Lines imported one transaction each: a line that fails, inside its transaction or outside any,
// takes no line committed before it.
TEST_F(ServerStore, AFailedLineKeepsEveryCommittedLine) {
    const QString at = location("t.mdb");
    {
        Database db = create();
        db.Execute("CREATE TABLE t (n LONG PRIMARY KEY)");
        Recordset rs = db.OpenRecordset("t");
        for (int n = 1; n <= 5; ++n) importLine(rs, n);
        EXPECT_EQ(errorOf([&] { importLine(rs, 3); }), 3022);
        rs.CancelUpdate();
        ws().Rollback();
        EXPECT_EQ(errorOf([&] { db.Execute("INSERT INTO t (n) VALUES (4)"); }), 3022);
        for (int n = 6; n <= 8; ++n) importLine(rs, n);
    }
    Database again = ws().OpenDatabase(at);
    EXPECT_EQ(rows(again, "t"), 8);
}

// The server stops in the middle of an import: the next line fails, and after a restart every
// line another session could see is there, lines follow one another with no gap, and nothing of
// the failed one. What goes is at most the engine's unfinished group, which nobody saw.
TEST_F(ServerStore, AServerStoppedMidImportKeepsEveryLineThatWasSeen) {
    const QString at = location("t.mdb");
    Database db = create();
    db.Execute("CREATE TABLE t (n LONG)");
    Recordset rs = db.OpenRecordset("t");
    for (int n = 1; n <= 200; ++n) importLine(rs, n);
    engine.Idle();  // as the programs do when they wait for the user: the group is committed
    for (int n = 201; n <= 250; ++n) importLine(rs, n);
    QString seen;
    {
        const postgresql::Connection other = plainSession(at);
        PGresult* result = PQexec(other.handle(), "SELECT count(*) FROM \"t\"");
        seen = QString::fromUtf8(PQgetvalue(result, 0, 0));
        PQclear(result);
    }
    dao_test::sharedServer().stop();
    EXPECT_EQ(errorOf([&] { importLine(rs, 251); }), 68);
    errorOf([&] { db.Close(); });
    ASSERT_TRUE(dao_test::sharedServer().restart()) << dao_test::sharedServer().whyNot().toStdString();
    DBEngine fresh;
    Database again = fresh.Workspaces(0).OpenDatabase(at);
    const int kept = rows(again, "t");
    EXPECT_GE(kept, seen.toInt());
    EXPECT_GE(kept, 200);
    EXPECT_LE(kept, 250);
    Recordset last = again.OpenRecordset("SELECT max(n) AS top FROM t");
    EXPECT_EQ(last["top"].Value().asLong(), kept) << "no gap and no half line";
}

// The same statements give the same indexes in either store: a key, a unique field, an index
// made by CREATE INDEX with its columns in order, and never the server's own row key.
TEST_F(ServerStore, IndexesListAsInTheFileStore) {
    auto listed = [](Database db) {
        db.Execute("CREATE TABLE t (id LONG PRIMARY KEY, code TEXT(10) UNIQUE, a LONG, b LONG)");
        db.Execute("CREATE INDEX ba ON t (b, a)");
        QStringList lines;
        for (const StoreIndex& x : db.impl()->db().indexes(QStringLiteral("t")))
            lines << QStringLiteral("%1 %2 %3 (%4)")
                         .arg(x.name)
                         .arg(x.primaryKey)
                         .arg(x.unique)
                         .arg(x.columns.join(QLatin1Char(',')));
        lines.sort();
        return lines;
    };
    const QStringList onServer = listed(create());
    EXPECT_EQ(onServer, listed(ws().CreateDatabase(path("t.mdb"))));
    EXPECT_EQ(onServer.size(), 3) << onServer.join(QLatin1String("; ")).toStdString();
}

// A record whose change failed inside a transaction is free again once the transaction is
// rolled back, though the server took no command while the failure stood.
TEST_F(ServerStore, ARecordWhoseChangeFailedIsFreedByTheRollback) {
    const QString at = location("t.mdb");
    Database db = create();
    db.Execute("CREATE TABLE t (n LONG PRIMARY KEY)");
    db.Execute("INSERT INTO t (n) VALUES (1)");
    db.Execute("INSERT INTO t (n) VALUES (2)");
    DBEngine other;
    Recordset theirs = other.Workspaces(0).OpenDatabase(at).OpenRecordset("t");
    Recordset rs = db.OpenRecordset("t");
    ws().BeginTrans();
    rs.Edit();
    rs["n"].setValue(std::int32_t(2));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), 3022);
    rs.CancelUpdate();
    ws().Rollback();
    EXPECT_EQ(errorOf([&] { theirs.Edit(); }), 0);
}
