#pragma once
// The library's database state: the workspace and database of the last blnOpenDB, the main
// product's database as bOpenKORVADatabase accepted it, the identity an embedding program may
// demand, and the last error intErrorDB classified. It lives for the life of the process.
#include <QString>
#include <cstdint>

#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/runtime/boolean.h"

namespace utilities {

struct typDBError {
    std::int16_t intNumber = 0;
    QString strDescription;
    std::int16_t intLine = 0;
    QString strRoutine;
    // Declared with the record; nothing fills them.
    QString strSpare1;
    QString strSpare2;
    QString strSpare3;
};

extern platform::dao::Workspace gwsCurrent;
extern platform::dao::Database gdbCurrent;
// The secured workspace of the start-up; the start-up's bSetDBSecurity writes it.
extern platform::dao::Workspace gwsDB;
extern platform::dao::Database gdbMain;
extern QString gstrMainDBPath;
// Identity demanded of the main product's database; Utilities never sets these.
extern QString gstrProductID;
extern float gsngMinVersion;
extern QString gstrProductName;
extern typDBError gDBError;

// The start-up installs its bSetDBSecurity here, so the library can repeat that step without
// depending on the program's shell.
using SetDBSecurityRoutine = platform::Boolean (*)(const QString& securityFileName);
extern SetDBSecurityRoutine gpfnSetDBSecurity;

}  // namespace utilities
