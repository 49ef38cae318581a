/*
 * Compacts a database by writing a fresh copy of it into a new file with SQLite's VACUUM INTO. The
 * destination must map to a host path and must not exist yet. The source must hold the engine's
 * catalog and pass a quick integrity check before anything is written.
 */
#include "platform/dao/compact.h"

#include <QFile>
#include <QFileInfo>

#include "platform/dao/catalog.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/engine_path.h"
#include "platform/dao/integrity.h"
#include "platform/dao/maintenance_access.h"
#include "platform/dao/sqlite_db.h"
#include "platform/files/work_file.h"
#include "platform/runtime/error.h"

namespace platform::dao {

void compactDatabase(const QString& source, const QString& destination) {
    const QString target = engineHostPath(destination);
    if (target.isEmpty())
        raiseEngine(eng::FileNotFound, destination);
    if (QFileInfo::exists(target))
        raiseEngine(eng::DatabaseExists, destination);
    // The source stays claimed, with writes denied, for the whole copy.
    MaintenanceAccess access = claimForMaintenance(source, files::Deny::Write);
    bool present = false;
    try {
        present = Catalog::present(*access.db);
    } catch (const RuntimeError& e) {
        if (e.number() == eng::Reserved)
            throw;
        raiseEngine(eng::NotDatabase, source);
    }
    if (!present)
        raiseReserved(eng::NotEngineDatabase);
    // A copy of a damaged database is as damaged: it must be repaired, not compacted.
    if (!passesQuickCheck(*access.db))
        raiseReserved(eng::Damaged);
    // From here on the target exists, so any failure of the copy below must remove it.
    files::createEmptyLike(target, access.host);
    try {
        auto s = access.db->cached(QStringLiteral("VACUUM INTO ?"));
        s->bind(1, target);
        s->step();
    } catch (...) {
        QFile::remove(target);  // never leave half a copy behind
        throw;
    }
}

}  // namespace platform::dao
