#include "platform/dao/stores/sqlite/compact.h"

#include <QFile>
#include <QFileInfo>
#include <future>

#include "platform/dao/catalog.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/engine_path.h"
#include "platform/dao/stores/sqlite/integrity.h"
#include "platform/dao/stores/sqlite/maintenance_access.h"
#include "platform/dao/stores/sqlite/sqlite_connection.h"
#include "platform/files/work_file.h"
#include "platform/runtime/error.h"

namespace platform::dao {

void compactDatabase(const QString& source, const QString& destination) {
    const QString target = engineHostPath(destination);
    if (target.isEmpty())
        raiseEngine(eng::FileNotFound, destination);
    if (QFileInfo::exists(target))
        raiseEngine(eng::DatabaseExists, destination);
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
    // A copy of a damaged database is as damaged: it must be repaired, not compacted. The check
    // and the compaction each read the whole file, so they run side by side on connections of
    // their own (the claim keeps writers out of both); a compaction of a damaged database is
    // thrown away. The check reads the file as SQLite always does, not through a map of it:
    // beside the compaction it takes no longer either way, and a map would count the whole file
    // in the program's memory and slow the compaction's own writes.
    std::future<bool> sound = std::async(std::launch::async, [host = access.host] {
        SqliteConnection check(host, false, true);
        return passesQuickCheck(check);
    });
    files::createEmptyLike(target, access.host);
    try {
        auto s = access.db->cached(QStringLiteral("VACUUM INTO ?"));
        s->bind(1, target);
        s->step();
    } catch (...) {
        QFile::remove(target);  // never leave half a copy behind
        if (!sound.get())
            raiseReserved(eng::Damaged);  // what failed the compaction
        throw;
    }
    if (!sound.get()) {
        QFile::remove(target);
        raiseReserved(eng::Damaged);
    }
}

}  // namespace platform::dao
