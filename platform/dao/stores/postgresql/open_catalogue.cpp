/*
 * Opens and creates engine catalogues on a PostgreSQL server. Opening connects, takes the
 * session's claim, checks for both the engine's catalogue and the store's own table, and can make
 * the session read-only at the server. Creation first makes the database when the server lacks it,
 * through the maintenance database, then fills and commits a pending catalogue before opening it
 * normally.
 */
#include "platform/dao/stores/postgresql/open_catalogue.h"

#include <libpq-fe.h>

#include "platform/dao/database_impl.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/stores/postgresql/pg_claims.h"
#include "platform/dao/stores/postgresql/pending_server_catalogue.h"
#include "platform/dao/stores/postgresql/pg_connection.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

// The table the store keeps beside the engine's catalogue (see PgConnection::catalogVersion).
const QString kStoreTable = QStringLiteral("dao.catalogue");

// The same server and login, in the database every cluster has for such work.
DatabaseLocation maintenanceLocation(DatabaseLocation location) {
    // Every dbname pair is removed before one is added, so even a location naming its database
    // twice ends with exactly one, while host, login and other parameters stay.
    auto& parameters = location.server->parameters;
    std::erase_if(parameters, [](const auto& p) { return p.first == "dbname"; });
    parameters.emplace_back("dbname", "postgres");
    return location;
}

}  // namespace

bool holdsCatalogue(PgConnection& connection) {
    return Catalog::present(connection) && connection.hasTables({kStoreTable});
}

// A database that cannot be reached by its name is made when the server has none of that
// name; any other refusal is the one first met.
void createDatabaseIfMissing(const DatabaseLocation& location) {
    // A connection that opens proves the database exists, and the probe closes at once.
    try {
        const postgresql::Connection probe(location);
        return;
    } catch (const RuntimeError&) {
        const QByteArray name = location.server->value("dbname");
        // Without a database name there is nothing to create, so the first refusal stands.
        if (name.isEmpty())
            throw;
        PgConnection maintenance(maintenanceLocation(location));
        auto known = maintenance.prepare(
            QStringLiteral("SELECT count(*) FROM pg_catalog.pg_database WHERE datname = ?"));
        known->bind(1, QString::fromUtf8(name));
        known->step();
        // A database of that name exists, so the first refusal is the real one and is rethrown
        // unchanged.
        if (known->columnInt(0) != 0)
            throw;
        const QString sql = QStringLiteral("CREATE DATABASE %1")
                                .arg(maintenance.dialect().quoteIdent(QString::fromUtf8(name)));
        PGresult* result = PQexec(maintenance.handle(), sql.toUtf8().constData());
        const bool created = PQresultStatus(result) == PGRES_COMMAND_OK;
        const QString reason = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
        PQclear(result);
        if (!created)
            raiseCannotOpen(location.name, reason);
    }
}

std::shared_ptr<DatabaseImpl> openServerCatalogue(const DatabaseLocation& location,
                                                  bool exclusive, bool readOnly) {
    auto connection = std::make_unique<PgConnection>(location);
    auto claims = std::make_unique<PgClaims>(*connection, exclusive);
    if (!holdsCatalogue(*connection))
        raiseReserved(eng::NotEngineDatabase);
    if (readOnly)
        connection->run(QStringLiteral("SET default_transaction_read_only = on"));
    return std::make_shared<DatabaseImpl>(location.name, std::move(claims), std::move(connection),
                                          readOnly);
}

std::shared_ptr<DatabaseImpl> createServerCatalogue(const DatabaseLocation& location) {
    // The pending catalogue is committed and closed first, then opened afresh as a shared,
    // writable catalogue.
    createPendingServerCatalogue(location)->commit();
    return openServerCatalogue(location, false, false);
}

}  // namespace platform::dao
