#include "utilities/shell/globals.h"

#include "platform/dao/workspace.h"

namespace utilities {

QString gstrUserName;
QString gstrPassword;
platform::dao::Workspace gwsDB;
QString gstrDBPath;

}  // namespace utilities
