#pragma once
#include <QString>
#include <memory>
#include <vector>

namespace platform::dao {

class DatabaseImpl;

class WorkspaceImpl {
  public:
    QString name;
    QString user;
    bool closed = false;
    int depth = 0;
    std::vector<std::weak_ptr<DatabaseImpl>> databases;

    std::vector<std::shared_ptr<DatabaseImpl>> openDatabases();
};

}  // namespace platform::dao
