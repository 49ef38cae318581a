#pragma once
// One running copy per program and user: a lock file in the user's runtime folder, held for the
// life of the process.
#include <QString>

namespace platform::ui {

// Claims the program's instance lock. False when another live process of this user holds it
// (App.PrevInstance); the lock of a crashed process is taken over.
bool claimSingleInstance(const QString& programName);

}  // namespace platform::ui
