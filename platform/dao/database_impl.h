#pragma once
// Inside of an open database, shared by the objects that work on it.
#include <QString>
#include <memory>
#include <vector>

#include "platform/dao/catalog.h"
#include "platform/dao/store/connection.h"
#include "platform/dao/store/claims.h"
#include "platform/dao/write_group.h"

namespace platform::dao {

class RecordsetImpl;
class WorkspaceImpl;

class DatabaseImpl {
  public:
    DatabaseImpl(QString name, std::unique_ptr<Claims> claims,
                 std::unique_ptr<Connection> connection, bool readOnly);
    ~DatabaseImpl();

    const QString name;
    const bool readOnly;
    Claims& claims() { return *claims_; }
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
    // Let go of before the connection closes: the file store takes them through the
    // connection's own descriptor.
    std::unique_ptr<Claims> claims_;
    std::unique_ptr<Catalog> catalog_;
    std::unique_ptr<WriteGroup> group_;
    std::vector<std::weak_ptr<RecordsetImpl>> recordsets_;
};

}  // namespace platform::dao
