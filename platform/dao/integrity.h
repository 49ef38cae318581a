#pragma once
// Whether a database file is sound: SQLite's quick check of every page, and the engine's
// catalog. Only damage makes a file unsound; a full disk, a refused read or a read-only folder
// met on the way is raised as what it is.
#include <QString>

namespace platform::dao {

class Connection;

// True when the open database passes the quick check and holds the engine's catalog.
bool passesQuickCheck(Connection& db);

// Raises what opening would raise when the file at hostPath (the engine's name for it: name)
// is no sound database of this engine: 3049 for no database at all, 3000 (-8188) for one
// without the catalog, 3000 (-1209) for a damaged one.
void requireSoundDatabaseFile(const QString& hostPath, const QString& name);

}  // namespace platform::dao
