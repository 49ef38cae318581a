/*
 * Commits a pending catalogue's single transaction and then closes it, refusing when no
 * transaction is still open.
 */
#include "platform/dao/store/pending_catalogue.h"

#include "platform/dao/database_impl.h"
#include "platform/dao/engine_errors.h"

namespace platform::dao {

void PendingCatalogue::commitAndClose(DatabaseImpl& db) {
    if (!db.db().inTransaction())
        raiseEngine(eng::NoTransaction);
    db.db().exec(QStringLiteral("COMMIT"));
    db.close();
}

}  // namespace platform::dao
