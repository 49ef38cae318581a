#pragma once
#include <QString>

#include "tests/support/qt_printers.h"

namespace testing_support {

// Points HOME, the XDG folders, the settings store, the drive table (C: = sandbox/c,
// Z: = /) and the printer set-up into root. Called once, before QApplication exists.
void enterSandbox(const QString& root);

// The sandbox root of this process.
QString sandboxRoot();

}  // namespace testing_support
