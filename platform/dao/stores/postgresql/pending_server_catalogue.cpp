/*
 * Builds a new or replacement catalogue on a server inside one transaction of a dedicated session,
 * wrapped as a PendingCatalogue. Nothing is committed until commit(); if the object is dropped
 * uncommitted, closing the session lets the server roll the transaction back. Creation refuses a
 * database that already holds a catalogue. Replacement claims the database exclusively, drops
 * every old table and raises the catalogue version.
 */
#include "platform/dao/stores/postgresql/pending_server_catalogue.h"

#include "platform/dao/catalog.h"
#include "platform/dao/database_impl.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/location.h"
#include "platform/dao/stores/postgresql/open_catalogue.h"
#include "platform/dao/stores/postgresql/pg_claims.h"
#include "platform/dao/stores/postgresql/pg_connection.h"

namespace platform::dao {

namespace {

class PendingServerCatalogue final : public PendingCatalogue {
  public:
    explicit PendingServerCatalogue(std::shared_ptr<DatabaseImpl> db) : db_(std::move(db)) {}
    // Closing the session rolls back what was not committed.
    ~PendingServerCatalogue() override {
        try {
            // Errors are swallowed because a destructor must not throw.
            db_->close();
        } catch (...) {
            // The server ends the transaction with the session all the same.
        }
    }

    const std::shared_ptr<DatabaseImpl>& database() const override { return db_; }

    void commit() override { commitAndClose(*db_); }

  private:
    std::shared_ptr<DatabaseImpl> db_;
};

// The catalogue, open on the session whose one transaction holds all that is written into it.
std::unique_ptr<PendingCatalogue> pendingOn(const QString& name,
                                            std::unique_ptr<PgConnection> connection,
                                            std::unique_ptr<PgClaims> claims) {
    // The catalogue is opened writable with the session's claim, so the caller fills it through
    // the ordinary database interface.
    auto db = std::make_shared<DatabaseImpl>(name, std::move(claims), std::move(connection), false);
    return std::make_unique<PendingServerCatalogue>(std::move(db));
}

}  // namespace

std::unique_ptr<PendingCatalogue> createPendingServerCatalogue(const DatabaseLocation& location) {
    const QString& name = location.name;
    // The database must exist before a session can connect to it.
    createDatabaseIfMissing(location);
    auto connection = std::make_unique<PgConnection>(location);
    auto claims = std::make_unique<PgClaims>(*connection, false);
    if (Catalog::present(*connection))
        raiseEngine(eng::DatabaseExists, name);
    // Everything from here, the store's support objects and the catalogue tables included, lies in
    // this one transaction.
    connection->exec(QStringLiteral("BEGIN"));
    connection->exec(PgDialect::catalogueSupport());
    Catalog::create(*connection);
    return pendingOn(name, std::move(connection), std::move(claims));
}

std::unique_ptr<PendingCatalogue> replacePendingServerCatalogue(const QString& name) {
    auto connection = std::make_unique<PgConnection>(databaseLocation(name));
    // The claim is exclusive, so no one else may use the old catalogue while it is replaced.
    auto claims = std::make_unique<PgClaims>(*connection, true);
    if (!holdsCatalogue(*connection))
        raiseReserved(eng::NotEngineDatabase);
    connection->exec(QStringLiteral("BEGIN"));
    const Dialect& dialect = connection->dialect();
    const Catalog old(*connection);
    // The tables are dropped inside the transaction, so a rollback leaves them as they were.
    for (const TableInfo& table : old.tables())
        connection->exec(QStringLiteral("DROP TABLE %1").arg(dialect.quoteIdent(table.name)));
    Catalog::create(*connection);
    // Sessions that read the old catalogue read it again.
    connection->setCatalogVersion(connection->catalogVersion() + 1);
    return pendingOn(name, std::move(connection), std::move(claims));
}

}  // namespace platform::dao
