// Workloads of the engine for the benchmarks, and the generators of their data. Each mode runs
// as one process so that it can be timed beside the sqlite3 tool doing the same work.
//
//   dao_workload rows CSV N          N rows of six fields as CSV (for the tool's .import)
//   dao_workload insert DB N         the same rows, one workspace transaction per row
//   dao_workload bigdb DB MB         a database of about MB megabytes, then half its rows deleted
//   dao_workload compact SRC DST     CompactDatabase
//   dao_workload chunks DB MB        a long value of MB megabytes in and out in pieces; prints
//                                    the peak memory above the process's baseline
//   dao_workload tables DB N sql|dao N more tables of four fields in DB (created when missing),
//                                    by CREATE TABLE or by appending to TableDefs
//   dao_workload copy SRC DST        the catalogue SRC copied into the new DST; prints the peak
//                                    memory above the process's baseline
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "bench/support/resident_memory.h"
#include "platform/dao/catalogue_copy.h"
#include "platform/dao/database_impl.h"
#include "platform/dao/db_engine.h"
#include "platform/dao/field_types.h"
#include "platform/dao/store/pending_catalogue.h"
#include "platform/dao/store/store.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"

using namespace platform;
using namespace platform::dao;

namespace {

QString engineName(const QString& host) {
    return files::toWindowsPath(QFileInfo(host).absoluteFilePath());
}

QString rowName(int i) {
    return QStringLiteral("Track %1 of the catalogue").arg(i);
}

int writeRows(const QString& csv, int n) {
    QFile f(csv);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    for (int i = 1; i <= n; ++i) {
        f.write(QStringLiteral("%1,%2,%3,%4.%5,%6,%7\n")
                    .arg(i)
                    .arg(rowName(i))
                    .arg(i % 1000)
                    .arg(i % 100)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(35000 + i % 20000)
                    .arg(i % 2 ? -1 : 0)
                    .toUtf8());
    }
    return 0;
}

const char* kCreate =
    "CREATE TABLE Rows (Id LONG, Name TEXT(100), Qty LONG, Price CURRENCY, Day DATETIME, Flag "
    "YESNO)";

int insertRows(const QString& host, int n) {
    DBEngine engine;
    Workspace ws = engine.Workspaces(0);
    Database db = ws.CreateDatabase(engineName(host));
    db.Execute(kCreate);
    Recordset rs = db.OpenRecordset("Rows");
    const auto& f = rs.Fields();
    for (int i = 1; i <= n; ++i) {
        ws.BeginTrans();
        rs.AddNew();
        f[0].setValue(Variant(std::int32_t(i)));
        f[1].setValue(Variant(rowName(i)));
        f[2].setValue(Variant(std::int32_t(i % 1000)));
        f[3].setValue(Variant(Currency::fromScaled((i % 100) * 10000 + (i % 100) * 100)));
        f[4].setValue(Variant(Date{35000.0 + i % 20000}));
        f[5].setValue(Variant(i % 2 == 1));
        rs.Update();
        ws.CommitTrans();
    }
    rs.Close();
    db.Close();
    return 0;
}

int bigDatabase(const QString& host, int megabytes) {
    DBEngine engine;
    Workspace ws = engine.Workspaces(0);
    Database db = ws.CreateDatabase(engineName(host));
    db.Execute("CREATE TABLE Big (Id LONG, Body MEMO)");
    const QString body(900, QLatin1Char('x'));
    const int rows = megabytes * 1100;
    Recordset rs = db.OpenRecordset("Big");
    ws.BeginTrans();
    for (int i = 0; i < rows; ++i) {
        rs.AddNew();
        rs[0].setValue(Variant(std::int32_t(i)));
        rs[1].setValue(Variant(body));
        rs.Update();
    }
    ws.CommitTrans();
    rs.Close();
    db.Execute("DELETE FROM Big WHERE Id MOD 2 = 0");
    db.Close();
    return 0;
}

int chunks(const QString& host, int megabytes) {
    DBEngine engine;
    Database db = engine.Workspaces(0).CreateDatabase(engineName(host));
    db.Execute("CREATE TABLE Blobs (Id LONG, Data LONGBINARY)");
    const long baseline = bench::residentKb("VmRSS:");
    QByteArray piece(1 << 16, 'b');
    Recordset rs = db.OpenRecordset("Blobs");
    rs.AddNew();
    const qint64 total = qint64(megabytes) << 20;
    for (qint64 at = 0; at < total; at += piece.size()) rs[1].AppendChunk(piece);
    rs.Update();
    rs.MoveFirst();
    qint64 read = 0;
    for (qint64 at = 0; at < rs[1].FieldSize(); at += piece.size())
        read += rs[1].GetChunk(at, piece.size()).size();
    rs.Close();
    db.Close();
    const long peak = bench::residentKb("VmHWM:");
    std::printf("value %lld bytes, read back %lld; peak %ld KB above baseline %ld KB\n",
                static_cast<long long>(total), static_cast<long long>(read), peak - baseline,
                baseline);
    return read == total ? 0 : 1;
}

int addTables(const QString& host, int n, bool bySql) {
    DBEngine engine;
    Workspace ws = engine.Workspaces(0);
    Database db = QFileInfo::exists(host) ? ws.OpenDatabase(engineName(host))
                                          : ws.CreateDatabase(engineName(host));
    const int first = db.TableDefs().Count();
    for (int i = first; i < first + n; ++i) {
        const QString name = QStringLiteral("Albums %1").arg(i);
        if (bySql) {
            db.Execute(QStringLiteral("CREATE TABLE [%1] (Id LONG, Title TEXT(80), Released DATE, "
                                      "Price CURRENCY)")
                           .arg(name));
            continue;
        }
        TableDef td = db.CreateTableDef(name);
        td.Fields().Append(td.CreateField("Id", dbLong));
        td.Fields().Append(td.CreateField("Title", dbText, 80));
        td.Fields().Append(td.CreateField("Released", dbDate));
        td.Fields().Append(td.CreateField("Price", dbCurrency));
        db.TableDefs().Append(td);
    }
    return db.TableDefs().Count() == first + n ? 0 : 1;
}

int copy(const QString& sourceHost, const QString& destinationHost) {
    DBEngine engine;
    Database source = engine.Workspaces(0).OpenDatabase(engineName(sourceHost), false, true);
    const long baseline = bench::residentKb("VmRSS:");
    const QString destination = engineName(destinationHost);
    const auto pending = storeFor(destination).createPending(destination);
    const CopySummary summary = copyCatalogue(*source.impl(), *pending->database());
    pending->commit();
    source.Close();
    const long peak = bench::residentKb("VmHWM:");
    std::printf("%zu tables, %lld rows; peak %ld KB above baseline %ld KB\n", summary.tables.size(),
                static_cast<long long>(summary.rows()), peak - baseline, baseline);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    try {
        if (a.size() == 4 && a[1] == "rows")
            return writeRows(a[2], a[3].toInt());
        if (a.size() == 4 && a[1] == "insert")
            return insertRows(a[2], a[3].toInt());
        if (a.size() == 4 && a[1] == "bigdb")
            return bigDatabase(a[2], a[3].toInt());
        if (a.size() == 5 && a[1] == "tables")
            return addTables(a[2], a[3].toInt(), a[4] == "sql");
        if (a.size() == 4 && a[1] == "chunks")
            return chunks(a[2], a[3].toInt());
        if (a.size() == 4 && a[1] == "copy")
            return copy(a[2], a[3]);
        if (a.size() == 4 && a[1] == "compact") {
            DBEngine engine;
            engine.CompactDatabase(engineName(a[2]), engineName(a[3]));
            return 0;
        }
    } catch (const RuntimeError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: see the head of dao_workload.cpp\n");
    return 2;
}
