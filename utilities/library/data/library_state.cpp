/*
 * Defines the library's shared database globals with their start values: default-constructed
 * handles, empty texts, a zero minimum version and no security routine.
 */
#include "utilities/library/data/library_state.h"

namespace utilities {

platform::dao::Workspace gwsCurrent;
platform::dao::Database gdbCurrent;
platform::dao::Workspace gwsDB;
platform::dao::Database gdbMain;
QString gstrMainDBPath;
QString gstrProductID;
float gsngMinVersion = 0.0F;
QString gstrProductName;
typDBError gDBError;
SetDBSecurityRoutine gpfnSetDBSecurity = nullptr;

}  // namespace utilities
