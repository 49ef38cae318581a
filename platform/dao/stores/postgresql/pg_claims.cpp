#include "platform/dao/stores/postgresql/pg_claims.h"

#include "platform/dao/engine_errors.h"
#include "platform/dao/stores/postgresql/pg_connection.h"

namespace platform::dao {

namespace {

// The open's lock: the pair 'MELO', 'DAO'.
const QString kOpenKey = QStringLiteral("1296387151, 4473167");

// Any other session connected to this database, the engine's or not (psql counts as a user).
const QString kOtherSessions = QStringLiteral(
    "SELECT count(*) FROM pg_catalog.pg_stat_activity WHERE datname = current_database() "
    "AND pid <> pg_backend_pid() AND backend_type = 'client backend'");

qint64 signedKey(std::uint64_t key) {
    return static_cast<qint64>(key);
}

}  // namespace

PgClaims::PgClaims(PgConnection& connection, bool exclusive) : connection_(connection) {
    connection.setRecovered([this] { releaseHeldBack(); });
    auto claim = connection.prepare(
        QStringLiteral("SELECT %1(%2)")
            .arg(exclusive ? QStringLiteral("pg_try_advisory_lock")
                           : QStringLiteral("pg_try_advisory_lock_shared"),
                 kOpenKey));
    claim->step();
    if (claim->columnInt(0) == 0)
        raiseReserved(eng::InUse);
    if (!exclusive)
        return;
    auto others = connection.prepare(kOtherSessions);
    others->step();
    if (others->columnInt(0) != 0) {
        connection.run(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kOpenKey));
        raiseReserved(eng::InUse);
    }
}

PgClaims::~PgClaims() {
    connection_.setRecovered({});
}

bool PgClaims::ask(const QString& sql, std::uint64_t key) {
    auto s = connection_.cached(sql);
    s->bind(1, signedKey(key));
    s->step();
    return s->columnInt(0) != 0;
}

bool PgClaims::tryLockRecord(std::uint64_t key) {
    releaseHeldBack();
    return ask(QStringLiteral("SELECT pg_try_advisory_lock(?::bigint)"), key);
}

void PgClaims::unlockRecord(std::uint64_t key) {
    heldBack_.push_back(key);
    releaseHeldBack();
}

// Nothing runs in a failed transaction until it is rolled back; the locks wait until then.
void PgClaims::releaseHeldBack() {
    if (connection_.transactionFailed())
        return;
    while (!heldBack_.empty()) {
        ask(QStringLiteral("SELECT pg_advisory_unlock(?::bigint)"), heldBack_.back());
        heldBack_.pop_back();
    }
}

}  // namespace platform::dao
