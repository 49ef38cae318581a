// Opens arbitrary bytes as a database and works on what it finds: every outcome must be an
// engine error or success, never a crash.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

#include "platform/dao/db_engine.h"
#include "platform/dao/stores/sqlite/repair.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"
#include "tests/fuzz/dao/fuzz_targets.h"

namespace fuzz_dao {

namespace {

QString scratchFile() {
    static const QString path =
        QDir::tempPath() +
        QStringLiteral("/dao-fuzz-%1.mdb").arg(QCoreApplication::applicationPid());
    return path;
}

// The engine takes the paths the programs hold.
QString engineName() {
    static const QString name = platform::files::toWindowsPath(scratchFile());
    return name;
}

void exercise(platform::dao::Database& db) {
    for (const auto& table : db.TableDefs()) {
        auto rs = db.OpenRecordset(table.Name(), 0, platform::dao::dbReadOnly);
        for (int n = 0; n < 50 && !rs.Eof(); ++n, rs.MoveNext()) {
            for (const auto& f : rs.Fields()) {
                f.Value();
                f.GetChunk(0, 64);
            }
        }
        rs.Close();
    }
    for (const auto& q : db.QueryDefs()) {
        try {
            db.OpenRecordset(q.Name()).Close();
        } catch (const platform::RuntimeError&) {
        }
    }
    db.Execute("CREATE TABLE [fz x] (a LONG PRIMARY KEY, b TEXT(10), c MEMO)");
    db.Execute("INSERT INTO [fz x] (a, b, c) VALUES (1, 'x', 'memo')");
    db.Execute("UPDATE [fz x] SET b = 'y' WHERE a = 1");
}

// The engine expects the application object a program has; the replay test brings its own.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "fuzz_dao_open";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        static QCoreApplication app(argc, argv);
    }
}

}  // namespace

int fuzzDaoOpen(const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    const QString path = scratchFile();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    platform::dao::DBEngine engine;
    try {
        auto db = engine.Workspaces(0).OpenDatabase(engineName());
        exercise(db);
        db.Close();
    } catch (const platform::RuntimeError&) {
    }
    try {
        platform::dao::repairDatabase(engineName());
    } catch (const platform::RuntimeError&) {
    }
    QFile::remove(path);
    return 0;
}

}  // namespace fuzz_dao
