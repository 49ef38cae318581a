#include "platform/dao/stores/postgresql/postgresql_store.h"

#include "platform/dao/engine_errors.h"
#include "platform/dao/location.h"
#include "platform/dao/stores/postgresql/maintenance.h"
#include "platform/dao/stores/postgresql/open_catalogue.h"
#include "platform/dao/stores/postgresql/pending_server_catalogue.h"
#include "platform/dao/stores/postgresql/pg_claims.h"
#include "platform/dao/stores/postgresql/pg_connection.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

// Repair, compaction and the check work with nobody else connected and hold the catalogue
// exclusively, so that an engine session that comes meanwhile is refused: the exclusive claim
// asks both, and its refusal is the one of a database in use (3196).
template <class Work>
void maintain(const QString& name, const Work& work) {
    PgConnection session(databaseLocation(name));
    std::unique_ptr<PgClaims> claims;
    try {
        claims = std::make_unique<PgClaims>(session, true);
    } catch (const RuntimeError&) {
        raiseEngine(eng::DatabaseInUse);
    }
    if (!holdsCatalogue(session))
        raiseReserved(eng::NotEngineDatabase);
    work(session);
}

class PostgresqlStore final : public Store {
  public:
    std::shared_ptr<DatabaseImpl> open(const QString& name, bool exclusive, bool readOnly,
                                       const Login& login) const override {
        return openServerCatalogue(databaseLocation(name, login), exclusive, readOnly);
    }
    std::shared_ptr<DatabaseImpl> create(const QString& name, const Login& login) const override {
        return createServerCatalogue(databaseLocation(name, login));
    }
    std::unique_ptr<PendingCatalogue> createPending(const QString& name) const override {
        return createPendingServerCatalogue(databaseLocation(name));
    }
    std::unique_ptr<PendingCatalogue> replacePending(const QString& name) const override {
        return replacePendingServerCatalogue(name);
    }
    bool isSound(const QString& name) const override {
        bool sound = false;
        maintain(name, [&](PgConnection& session) {
            sound = postgresql::firstDamage(session).isEmpty();
        });
        return sound;
    }
    void repair(const QString& name) const override {
        maintain(name, [](PgConnection& session) { postgresql::repairCatalogue(session); });
    }
    // A server compacts in place: a compacted copy elsewhere is what copy makes.
    void compact(const QString& source, const QString& destination) const override {
        if (destination != source)
            raiseError(eng::InvalidOperation,
                       QStringLiteral("A catalogue on a database server is compacted in place; "
                                      "copy it to put it elsewhere."),
                       QStringLiteral("DAO"));
        maintain(source, [](PgConnection& session) { postgresql::compactCatalogue(session); });
    }
};

}  // namespace

const Store& postgresqlStore() {
    static const PostgresqlStore store;
    return store;
}

}  // namespace platform::dao
