/*
 * Checks run cheapest first in requireSoundDatabaseFile: an empty file, then the catalog, and only
 * then the memory map and the page-by-page quick check, each failure raised as its own engine
 * error.
 */
#include "platform/dao/stores/sqlite/integrity.h"

#include <QFileInfo>

#include "platform/dao/catalog.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/stores/sqlite/sqlite_connection.h"
#include "platform/runtime/error.h"

namespace platform::dao {

void mapWholeFile(SqliteConnection& db) {
    db.exec(QStringLiteral("PRAGMA mmap_size=4294967296"));
}

bool passesQuickCheck(SqliteConnection& db) {
    try {
        SqliteStatement s(db, QStringLiteral("PRAGMA quick_check"));
        // The && short-circuits, so the catalog is read only after SQLite has answered "ok" for
        // every page.
        return s.step() && s.column(0).toString() == QLatin1String("ok") && Catalog::present(db);
    } catch (const RuntimeError& e) {
        if (isEnvironmentError(e.number()))
            throw;
        return false;
    }
}

bool isDamage(const RuntimeError& e) {
    return e.number() == eng::Reserved &&
           e.description().startsWith(QStringLiteral("Reserved error (%1)").arg(eng::Damaged));
}

void requireSoundDatabaseFile(const QString& hostPath, const QString& name) {
    if (QFileInfo(hostPath).size() == 0)
        raiseEngine(eng::NotDatabase, name);
    SqliteConnection db(hostPath, false, false);
    bool present = false;
    try {
        present = Catalog::present(db);
    } catch (const RuntimeError& e) {
        // A Reserved error is already the engine's own classification and passes through; any
        // other failure to read the catalog means SQLite did not take the file as a database.
        if (e.number() == eng::Reserved || isEnvironmentError(e.number()))
            throw;
        raiseEngine(eng::NotDatabase, name);
    }
    if (!present)
        raiseReserved(eng::NotEngineDatabase);
    mapWholeFile(db);
    if (!passesQuickCheck(db))
        raiseReserved(eng::Damaged);
}

}  // namespace platform::dao
