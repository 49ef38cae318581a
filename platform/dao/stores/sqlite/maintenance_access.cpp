#include "platform/dao/stores/sqlite/maintenance_access.h"

#include <QFileInfo>

#include "platform/dao/catalog.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/engine_path.h"
#include "platform/dao/stores/sqlite/journal_files.h"
#include "platform/dao/stores/sqlite/sqlite_connection.h"
#include "platform/runtime/error.h"

namespace platform::dao {

MaintenanceAccess claimForMaintenance(const QString& name, files::Deny deny) {
    MaintenanceAccess access;
    access.host = engineHostPath(name);
    const QFileInfo info(access.host);
    if (access.host.isEmpty() || !info.exists())
        raiseEngine(eng::FileNotFound, name);
    if (info.isDir() || info.size() == 0)
        raiseEngine(eng::NotDatabase, name);
    if (files::isFileOpen(access.host))
        raiseEngine(eng::DatabaseInUse, name);
    const NewJournalFiles journal(access.host);
    access.db = std::make_unique<SqliteConnection>(access.host, false, false);
    try {
        access.lock = std::make_unique<files::ShareLock>(access.db->fileDescriptor(),
                                                         files::Access::ReadWrite, deny);
    } catch (const RuntimeError& e) {
        if (e.number() == err::PathFileAccessError) {
            raiseEngine(eng::ReadOnly, name);
        }
        raiseEngine(eng::DatabaseInUse, name);
    }
    try {
        // The first read sets up the journal files: a disk without space for them, or a folder
        // that cannot hold them, is reported as such here, with nothing left behind.
        access.db->exec(QStringLiteral("PRAGMA schema_version"));
    } catch (const RuntimeError& e) {
        if (isEnvironmentError(e.number())) {
            access.lock.reset();
            access.db.reset();
            journal.remove();
            throw;
        }
        // Anything else is the file's own state, for the operation to judge.
    }
    return access;
}

}  // namespace platform::dao
