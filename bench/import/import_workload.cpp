// Workloads of the text import, one per process so they can be timed from outside:
//   import_workload lines FILE N        writes N lines of six fields (text, long, currency,
//                                       date, yes/no, memo); one line in a thousand is refused
//   import_workload table DB            a new database with the table Sales for those lines
//   import_workload transfer DB MB      blnFileToTable and blnTableToFile of an MB file beside
//                                       DB; prints the peak memory above the baseline
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "bench/support/resident_memory.h"
#include "platform/dao/db_engine.h"
#include "platform/files/paths.h"
#include "platform/ui/console_ui_host.h"
#include "utilities/library/import/long_fields.h"

namespace {

using namespace platform::dao;

QString engineName(const QString& host) {
    return platform::files::toWindowsPath(QFileInfo(host).absoluteFilePath());
}

int lines(const QString& host, long count) {
    QFile f(host);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    QByteArray block;
    for (long i = 0; i < count; ++i) {
        const bool refused = i % 1000 == 999;
        block += QStringLiteral("Customer %1,%2,%3.%4,%5-%6-%7,%8,Notes on line %1 of the file\n")
                     .arg(i)
                     .arg(refused ? QStringLiteral("many") : QString::number(i % 100000))
                     .arg(i % 1000)
                     .arg(i % 100, 2, 10, QLatin1Char('0'))
                     .arg(1990 + i % 30)
                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(i % 2 ? -1 : 0)
                     .toUtf8();
        if (block.size() > (1 << 20)) {
            f.write(block);
            block.clear();
        }
    }
    f.write(block);
    return 0;
}

int table(const QString& host) {
    DBEngine engine;
    Database db = engine.Workspaces(0).CreateDatabase(engineName(host));
    db.Execute(
        "CREATE TABLE Sales (Name TEXT(50), Qty LONG, Price CURRENCY, Sold DATETIME, "
        "Flag YESNO, Notes MEMO)");
    db.Close();
    return 0;
}

int transfer(const QString& host, int megabytes) {
    const QString in = host + QStringLiteral(".in");
    const QString out = host + QStringLiteral(".out");
    {
        QFile f(in);
        f.open(QIODevice::WriteOnly);
        const QByteArray piece(1 << 20, 'b');
        for (int i = 0; i < megabytes; ++i) f.write(piece);
    }
    platform::ui::ConsoleUiHost console;
    platform::ui::ScopedHost installed(console);
    DBEngine& engine = DBEngine::instance();
    Database db = engine.Workspaces(0).CreateDatabase(engineName(host));
    db.Execute("CREATE TABLE Docs (Id LONG, Body LONGBINARY)");
    db.Execute("INSERT INTO Docs (Id) VALUES (1)");
    const long baseline = bench::residentKb("VmRSS:");
    Recordset rs = db.OpenRecordset("Docs");
    const bool ok = utilities::blnFileToTable(rs, "Body", engineName(in)) != 0 &&
                    utilities::blnTableToFile(rs, "Body", engineName(out)) != 0;
    rs.Close();
    db.Close();
    const long peak = bench::residentKb("VmHWM:");
    const bool same = QFileInfo(out).size() == QFileInfo(in).size();
    std::printf("%d MB in and out (%s); peak %ld KB above baseline %ld KB\n", megabytes,
                ok && same ? "same length" : "FAILED", peak - baseline, baseline);
    QFile::remove(in);
    QFile::remove(out);
    return ok && same ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 4 && a[1] == "lines")
        return lines(a[2], a[3].toLong());
    if (a.size() == 3 && a[1] == "table")
        return table(a[2]);
    if (a.size() == 4 && a[1] == "transfer")
        return transfer(a[2], a[3].toInt());
    std::fprintf(stderr, "usage: import_workload lines FILE N | table DB | transfer DB MB\n");
    return 2;
}
