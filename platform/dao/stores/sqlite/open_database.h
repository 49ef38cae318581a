#pragma once
// Opening and creating a catalogue file of the embedded store.
#include <QString>
#include <memory>

namespace platform::dao {

class DatabaseImpl;

// Opens an existing database file and classifies every refusal: 3024 missing, 3049 not a
// database, 3000 (-1209) damaged, (-8194) in use elsewhere, (-8188) no engine catalog.
std::shared_ptr<DatabaseImpl> openDatabaseFile(const QString& name, bool exclusive, bool readOnly);
// Creates a new database file with the engine's catalog.
std::shared_ptr<DatabaseImpl> createDatabaseFile(const QString& name);

}  // namespace platform::dao
