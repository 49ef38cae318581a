#pragma once
#include <QString>

namespace platform::dao {

// Repairs a database in place: a sound one stays as it is; a damaged one is rebuilt from every
// row that can still be read, with its catalog, and replaces the file in one rename. 3196 when
// the database is open elsewhere.
void repairDatabase(const QString& name);

// True when SQLite finds the file sound and it holds the engine's catalog.
bool databaseIsSound(const QString& name);

}  // namespace platform::dao
