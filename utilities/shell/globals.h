#pragma once
// Program-wide values of Utilities; they live for the life of the process.
#include <QString>

#include "platform/dao/workspace.h"
// gwsDB, the secured workspace, lives with the library state the library reads it from.
#include "utilities/library/data/library_state.h"

namespace utilities {

extern QString gstrUserName;
extern QString gstrPassword;
extern QString gstrDBPath;

}  // namespace utilities
