#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "platform/dao/location.h"

namespace platform::dao {

class DatabaseImpl;

class WorkspaceImpl {
  public:
    QString name;
    QString user;
    // The account a secured workspace was made with; a server logs it in as its role. The
    // default workspace has none: a server then takes libpq's own login.
    Login login;
    bool closed = false;
    int depth = 0;
    std::vector<std::weak_ptr<DatabaseImpl>> databases;

    std::vector<std::shared_ptr<DatabaseImpl>> openDatabases();
};

}  // namespace platform::dao
