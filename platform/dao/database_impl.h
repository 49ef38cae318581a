#pragma once
// Inside of an open database, shared by the objects that work on it.
#include <QString>
#include <memory>
#include <vector>

#include "platform/dao/catalog.h"
#include "platform/dao/store/connection.h"
#include "platform/dao/write_group.h"
#include "platform/files/share_lock.h"

namespace platform::dao {

class RecordsetImpl;
class WorkspaceImpl;

class DatabaseImpl {
  public:
    DatabaseImpl(QString name, std::unique_ptr<files::ShareLock> lock,
                 std::unique_ptr<Connection> connection, bool readOnly);
    ~DatabaseImpl();

    const QString name;
    const bool readOnly;
    files::ShareLock& lock() { return *lock_; }
    Connection& db() { return *connection_; }
    Catalog& catalog() { return *catalog_; }
    // The catalogue at the start of an operation: read again if another connection changed it.
    Catalog& currentCatalog() {
        catalog_->refresh();
        return *catalog_;
    }
    WriteGroup& group() { return *group_; }
    bool isOpen() const { return connection_ != nullptr; }
    // After a write outside any workspace transaction.
    void afterWrite();
    void track(const std::shared_ptr<RecordsetImpl>& rs);
    void close();

  private:
    std::unique_ptr<Connection> connection_;
    // Taken through the connection's own descriptor: let go of before the connection closes it.
    std::unique_ptr<files::ShareLock> lock_;
    std::unique_ptr<Catalog> catalog_;
    std::unique_ptr<WriteGroup> group_;
    std::vector<std::weak_ptr<RecordsetImpl>> recordsets_;
};

// Opens an existing database file and classifies every refusal: 3024 missing, 3049 not a
// database, 3000 (-1209) damaged, (-8194) in use elsewhere, (-8188) no engine catalog.
std::shared_ptr<DatabaseImpl> openDatabaseFile(const QString& name, bool exclusive, bool readOnly);
// Creates a new database file with the engine's catalog.
std::shared_ptr<DatabaseImpl> createDatabaseFile(const QString& name);

}  // namespace platform::dao
