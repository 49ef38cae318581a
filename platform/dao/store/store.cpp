/*
 * Gives stores a refusal for pending catalogues unless they override it, and picks the store by
 * location.
 */
#include "platform/dao/store/store.h"

#include "platform/dao/location.h"
#include "platform/dao/store/pending_catalogue.h"
#include "platform/dao/stores/postgresql/postgresql_store.h"
#include "platform/dao/stores/sqlite/sqlite_store.h"

namespace platform::dao {

std::unique_ptr<PendingCatalogue> Store::createPending(const QString& name) const {
    raiseCannotOpen(name, QStringLiteral("new catalogues cannot be made here yet"));
}

std::unique_ptr<PendingCatalogue> Store::replacePending(const QString& name) const {
    raiseCannotOpen(name, QStringLiteral("a catalogue here is replaced as a whole file"));
}

// Server locations go to the server store, and everything else falls to the embedded file store.
const Store& storeFor(const QString& location) {
    if (isServerLocation(location))
        return postgresqlStore();
    return sqliteStore();
}

}  // namespace platform::dao
