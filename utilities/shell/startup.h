#pragma once
// Start-up of Utilities: one instance, the settings key, the secured workspace, then the
// maintenance window.
#include <QString>
#include <memory>

#include "platform/runtime/boolean.h"

namespace utilities {

class frmRCDbase;

// Returns the main window when start-up got that far; null when the program is to end.
std::unique_ptr<frmRCDbase> Main();

platform::Boolean bSetDBSecurity(const QString& securityFileName);

}  // namespace utilities
