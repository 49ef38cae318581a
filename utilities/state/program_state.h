#pragma once
// What the whole of Utilities shares for the life of the process: who is signed in, the
// database in use, and which copy command the back-up dialog serves. One record, below every
// subsystem that reads it; the names stand as references so the routines read as they always
// have.
#include <QString>

#include "platform/runtime/boolean.h"

namespace utilities {

struct ProgramState {
    QString gstrUserName;
    QString gstrPassword;
    QString gstrDBPath;
    // "Backup" or "Restore": which command opened the back-up dialog.
    QString gstrBackupMode;
    // True from the moment the back-up dialog opens until OK is pressed.
    platform::Boolean gblnBackupCancelled = platform::vbTrue;
};

extern ProgramState gProgramState;

// Bound to the record's members at compile time, so they are usable from the first line of
// main on, whatever the order in which the files' globals are made.
inline QString& gstrUserName = gProgramState.gstrUserName;
inline QString& gstrPassword = gProgramState.gstrPassword;
inline QString& gstrDBPath = gProgramState.gstrDBPath;
inline QString& gstrBackupMode = gProgramState.gstrBackupMode;
inline platform::Boolean& gblnBackupCancelled = gProgramState.gblnBackupCancelled;

}  // namespace utilities
