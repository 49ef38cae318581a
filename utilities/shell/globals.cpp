/*
 * Defines the user name, password and database path shared across the program for the whole
 * process.
 */
#include "utilities/shell/globals.h"

#include "platform/dao/workspace.h"

namespace utilities {

QString gstrUserName;
QString gstrPassword;
QString gstrDBPath;

}  // namespace utilities
