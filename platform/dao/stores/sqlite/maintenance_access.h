#pragma once
// What repair and compaction need before they touch a database: the file must be there, be a
// database of this engine, and be open nowhere else for as long as they work on it.
#include <QString>
#include <memory>

#include "platform/dao/stores/sqlite/sqlite_connection.h"

#include "platform/files/share_lock.h"

namespace platform::dao {

struct MaintenanceAccess {
    QString host;
    std::unique_ptr<SqliteConnection> db;
    // Taken through the connection's descriptor: declared last, let go of before it closes.
    std::unique_ptr<files::ShareLock> lock;
};

// deny: what the operation denies others while it works.
MaintenanceAccess claimForMaintenance(const QString& name, files::Deny deny);

}  // namespace platform::dao
