#pragma once
// The program's own location in Windows form.
#include <QString>

namespace platform::files {

// App.Path: the folder holding the running executable, without a trailing backslash.
QString AppPath();
// GetModuleFileName of the program: the running executable's full Windows path.
QString moduleFileName();
// GetWindowsDirectory: a per-user folder ($XDG_DATA_HOME/melodrome/windows), created on demand.
QString windowsDirectory();

}  // namespace platform::files
