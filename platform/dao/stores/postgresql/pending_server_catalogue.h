#pragma once
// A catalogue on a server filled in one transaction of its own session, so that nobody sees it
// before it is whole and an abandoned one leaves the database as it was.
#include <QString>
#include <memory>

#include "platform/dao/location.h"
#include "platform/dao/store/pending_catalogue.h"

namespace platform::dao {

// A new catalogue in the database the location names, made when the server has none of that
// name: 3204 when the database holds a catalogue already.
std::unique_ptr<PendingCatalogue> createPendingServerCatalogue(const DatabaseLocation& location);

// The catalogue at the location, emptied and made anew inside the transaction, for a restore:
// its old content stays, for everyone, until the commit. Refused (3000 (-8194)) while any other
// session is connected to the database, and (-8188) for a database that holds no catalogue of
// the engine, whose tables are not ours to replace.
std::unique_ptr<PendingCatalogue> replacePendingServerCatalogue(const QString& name);

}  // namespace platform::dao
