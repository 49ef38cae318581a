// Record lock round trips on a catalogue on a server, through the engine and through libpq
// alone, each as one process so that the two can be timed side by side from outside. Each run
// also prints the loop's own time per round trip, the connection and the open left out.
//
//   record_lock_workload table LOCATION ROWS      a new catalogue with the table Locks of ROWS rows
//   record_lock_workload ours LOCATION N          N times Edit and CancelUpdate of a record of
//                                                 Locks, moving to the next record after each
//   record_lock_workload advisory LOCATION N      N times pg_try_advisory_lock and
//                                                 pg_advisory_unlock of a key, prepared, by libpq
//   record_lock_workload advisory-read LOCATION N the same with the record read in between, the
//                                                 server work that Edit does
//
// LOCATION is a libpq connection URI, postgresql:///db?host=/socket/dir&user=bench.
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/dao/db_engine.h"
#include "platform/runtime/error.h"

using namespace platform;
using namespace platform::dao;

namespace {

void reportLoop(const char* side, long n, const QElapsedTimer& timer) {
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("%s: %ld round trips in %.1f ms, %.1f us each\n", side, n, ms,
                n > 0 ? ms * 1000.0 / static_cast<double>(n) : 0.0);
}

int makeTable(const QString& location, int rows) {
    DBEngine engine;
    Workspace ws = engine.Workspaces(0);
    Database db = ws.CreateDatabase(location);
    db.Execute("CREATE TABLE Locks (Id LONG, Title TEXT(50), Price CURRENCY)");
    Recordset rs = db.OpenRecordset("Locks");
    ws.BeginTrans();
    for (int i = 0; i < rows; ++i) {
        rs.AddNew();
        rs[0].setValue(Variant(std::int32_t(i)));
        rs[1].setValue(Variant(QStringLiteral("Record %1").arg(i)));
        rs[2].setValue(Variant(Currency::fromScaled(i * 10000LL)));
        rs.Update();
    }
    ws.CommitTrans();
    rs.Close();
    db.Close();
    return 0;
}

int engineRoundTrips(const QString& location, long n) {
    DBEngine engine;
    Database db = engine.Workspaces(0).OpenDatabase(location);
    Recordset rs = db.OpenRecordset("Locks", dbOpenDynaset);
    if (rs.Eof())
        return 1;
    QElapsedTimer timer;
    timer.start();
    for (long i = 0; i < n; ++i) {
        rs.Edit();
        rs.CancelUpdate();
        rs.MoveNext();
        if (rs.Eof())
            rs.MoveFirst();
    }
    reportLoop("ours", n, timer);
    rs.Close();
    db.Close();
    return 0;
}

struct ConnectionCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct ResultClearer {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultClearer>;

bool succeeded(PGconn* conn, const Result& r) {
    const ExecStatusType status = PQresultStatus(r.get());
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)
        return true;
    std::fprintf(stderr, "%s", PQerrorMessage(conn));
    return false;
}

bool prepare(PGconn* conn, const char* name, const char* sql) {
    return succeeded(conn, Result(PQprepare(conn, name, sql, 1, nullptr)));
}

bool runPrepared(PGconn* conn, const char* name, const QByteArray& key) {
    const char* values[] = {key.constData()};
    return succeeded(conn, Result(PQexecPrepared(conn, name, 1, values, nullptr, nullptr, 0)));
}

// The keys cycle over the rows' keys, as the engine's recordset does.
int advisoryRoundTrips(const QString& location, long n, bool readRecord) {
    const std::unique_ptr<PGconn, ConnectionCloser> conn(
        PQconnectdb(location.toUtf8().constData()));
    if (PQstatus(conn.get()) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn.get()));
        return 1;
    }
    PGconn* c = conn.get();
    const Result counted(PQexec(c, "SELECT count(*) FROM \"Locks\""));
    if (!succeeded(c, counted))
        return 1;
    const long rows = std::atol(PQgetvalue(counted.get(), 0, 0));
    if (rows == 0 || !prepare(c, "lock", "SELECT pg_try_advisory_lock($1::bigint)") ||
        !prepare(c, "unlock", "SELECT pg_advisory_unlock($1::bigint)") ||
        !prepare(c, "read",
                 "SELECT \"Id\", \"Title\", \"Price\" FROM \"Locks\" WHERE \"dao.rowkey\" = "
                 "$1::bigint"))
        return 1;
    QElapsedTimer timer;
    timer.start();
    for (long i = 0; i < n; ++i) {
        const QByteArray key = QByteArray::number(1 + i % rows);
        if (!runPrepared(c, "lock", key) || (readRecord && !runPrepared(c, "read", key)) ||
            !runPrepared(c, "unlock", key))
            return 1;
    }
    reportLoop(readRecord ? "advisory-read" : "advisory", n, timer);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 4) {
        std::fprintf(stderr, "usage: see the head of record_lock_workload.cpp\n");
        return 2;
    }
    try {
        const long n = a[3].toLong();
        if (a[1] == "table")
            return makeTable(a[2], static_cast<int>(n));
        if (a[1] == "ours")
            return engineRoundTrips(a[2], n);
        if (a[1] == "advisory")
            return advisoryRoundTrips(a[2], n, false);
        if (a[1] == "advisory-read")
            return advisoryRoundTrips(a[2], n, true);
    } catch (const RuntimeError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: see the head of record_lock_workload.cpp\n");
    return 2;
}
