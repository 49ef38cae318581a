#pragma once
// Program-wide values of Utilities; they live for the life of the process.
#include <QString>

#include "platform/dao/workspace.h"

namespace utilities {

extern QString gstrUserName;
extern QString gstrPassword;
extern platform::dao::Workspace gwsDB;
extern QString gstrDBPath;

}  // namespace utilities
