#pragma once
// Whether a database file is sound: SQLite's quick check of every page, and the engine's
// catalog. Only damage makes a file unsound; a full disk, a refused read or a read-only folder
// met on the way is raised as what it is.
#include <QString>

namespace platform {
class RuntimeError;
}

namespace platform::dao {

class SqliteConnection;

// Lets a connection that reads every page (a check, a copy) read them through a memory map:
// mapped, pages are read without a copy each (the check of a sound 1 GB file takes a quarter
// of the time). Copies are not faster mapped (VACUUM INTO is not), so only checks map. Whoever
// maps must keep other users of the engine from shortening the file (a maintenance claim).
void mapWholeFile(SqliteConnection& db);

// True when the open database passes the quick check and holds the engine's catalog.
bool passesQuickCheck(SqliteConnection& db);

// True when e is the engine's report of a damaged database (3000 carrying -1209).
bool isDamage(const RuntimeError& e);

// Raises what opening would raise when the file at hostPath (the engine's name for it: name)
// is no sound database of this engine: 3049 for no database at all, 3000 (-8188) for one
// without the catalog, 3000 (-1209) for a damaged one.
void requireSoundDatabaseFile(const QString& hostPath, const QString& name);

}  // namespace platform::dao
