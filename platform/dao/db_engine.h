#pragma once
// The engine object: the workgroup file, the workspaces, repair and compaction.
#include <QString>
#include <vector>

#include "platform/dao/workspace.h"

namespace platform::dao {

inline constexpr int dbFreeLocks = 1;

class DBEngine {
  public:
    DBEngine();
    // The engine of this process.
    static DBEngine& instance();

    QString SystemDB() const { return systemDB_; }
    void setSystemDB(const QString& path) { systemDB_ = path; }
    // Logs on with an account of the workgroup file; the workspace joins Workspaces.
    Workspace CreateWorkspace(const QString& name, const QString& user, const QString& password);
    // Position 0 is the default workspace.
    Workspace Workspaces(int index) const;
    int workspaceCount() const { return static_cast<int>(workspaces_.size()); }
    void RepairDatabase(const QString& name);
    void CompactDatabase(const QString& source, const QString& destination,
                         const QString& locale = {});
    // Lets the engine finish pending work: commits open write groups and frees read locks.
    void Idle(int action = 0);

  private:
    QString systemDB_;
    std::vector<Workspace> workspaces_;
};

}  // namespace platform::dao
