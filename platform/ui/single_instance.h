#pragma once
// One running copy per program and user: a lock file in the user's runtime folder, held for the
// life of the process. The running copy also listens on a local socket beside the lock, so that a
// second start can bring its window to the front before it ends: a start from a menu never looks
// as if nothing happened.
#include <QString>

namespace platform::ui {

// Claims the program's instance lock. False when another live process of this user holds it
// (App.PrevInstance), after asking that process to bring its window to the front; the lock of a
// crashed process is taken over.
bool claimSingleInstance(const QString& programName);

}  // namespace platform::ui
