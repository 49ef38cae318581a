#pragma once
// App.EXEName: the running executable's file name without folder and extension. The programs'
// default message-box caption.
#include <QString>

namespace platform {

QString exeName();
// Lets a test stand in for a given program ("Utilities") without being that executable.
void setExeNameOverride(const QString& name);

}  // namespace platform
