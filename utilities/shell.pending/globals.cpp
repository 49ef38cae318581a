/*
 * Defines the program-wide user name, password, workspace and database path declared in the
 * header.
 */
#include "utilities/shell/globals.h"

#include "platform/dao/workspace.h"

namespace utilities {

QString gstrUserName;
QString gstrPassword;
std::shared_ptr<platform::dao::Workspace> gwsDB;
QString gstrDBPath;

}  // namespace utilities
