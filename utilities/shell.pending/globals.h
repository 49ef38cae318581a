#pragma once
// Program-wide values of Utilities; they live for the life of the process.
#include <QString>
#include <memory>

namespace platform::dao {
class Workspace;
}

namespace utilities {

extern QString gstrUserName;
extern QString gstrPassword;
extern std::shared_ptr<platform::dao::Workspace> gwsDB;
extern QString gstrDBPath;

}  // namespace utilities
