// Opening and closing a database: the cost every routine that opens one pays.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/dao/db_engine.h"
#include "platform/files/paths.h"

static void OpenAndClose(benchmark::State& state) {
    QTemporaryDir dir;
    const QString name = platform::files::toWindowsPath(dir.filePath("open.mdb"));
    platform::dao::DBEngine engine;
    auto ws = engine.Workspaces(0);
    {
        auto db = ws.CreateDatabase(name);
        db.Execute("CREATE TABLE t (a LONG, b TEXT(50), c MEMO)");
    }
    // Each iteration times only OpenDatabase and Close of that one file, through the workspace
    // made outside the loop.
    for (auto _ : state) {
        auto db = ws.OpenDatabase(name);
        db.Close();
    }
}
BENCHMARK(OpenAndClose)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
