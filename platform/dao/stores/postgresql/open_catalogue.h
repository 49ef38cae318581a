#pragma once
// Opening and creating a catalogue on a server.
#include <QString>
#include <memory>

#include "platform/dao/location.h"

namespace platform::dao {

class DatabaseImpl;

// Opens the catalogue at location (a server location) and classifies every refusal: 3024
// unreachable or refused login with the server's reason, (-8194) in use elsewhere, (-8188) a
// database without the engine's catalogue.
std::shared_ptr<DatabaseImpl> openServerCatalogue(const DatabaseLocation& location,
                                                  bool exclusive, bool readOnly);
class PgConnection;

// True when the database holds the engine's catalogue with the store's own table beside it.
bool holdsCatalogue(PgConnection& connection);
// Makes the database the location names when the server has none of that name (through the
// server's maintenance database, with the same login); the server's refusal is 3024.
void createDatabaseIfMissing(const DatabaseLocation& location);

// Creates the database when the server has none of that name, then the engine's catalogue in
// it (3204 when it holds one already), and opens it.
std::shared_ptr<DatabaseImpl> createServerCatalogue(const DatabaseLocation& location);

}  // namespace platform::dao
