#pragma once
// A session of one account: opens and creates databases and runs transactions over all of them.
// Transactions nest; each level is all-or-nothing.
#include <QString>
#include <memory>

#include "platform/dao/database.h"

namespace platform::dao {

class WorkspaceImpl;

class Workspace {
  public:
    Workspace() = default;
    explicit Workspace(std::shared_ptr<WorkspaceImpl> impl) : d_(std::move(impl)) {}

    QString Name() const;
    QString UserName() const;
    Database OpenDatabase(const QString& name, bool exclusive = false, bool readOnly = false);
    // A new, empty database (3204 when the file exists).
    Database CreateDatabase(const QString& name, const QString& locale = {});
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    void Close();

    const std::shared_ptr<WorkspaceImpl>& impl() const { return d_; }

  private:
    WorkspaceImpl& open() const;
    std::shared_ptr<WorkspaceImpl> d_;
};

}  // namespace platform::dao
