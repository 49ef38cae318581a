#include "platform/dao/stores/sqlite/open_database.h"

#include <QFileInfo>

#include "platform/dao/database_impl.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/engine_path.h"
#include "platform/dao/jet_file/jet_header.h"
#include "platform/dao/stores/sqlite/file_claims.h"
#include "platform/dao/stores/sqlite/journal_files.h"
#include "platform/dao/stores/sqlite/journal_mode.h"
#include "platform/dao/stores/sqlite/sqlite_connection.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

void checkFile(const QString& name, const QString& host) {
    const QFileInfo info(host);
    if (host.isEmpty() || !info.exists()) {
        raiseEngine(eng::FileNotFound, name);
    }
    // SQLite would take an empty file for a new database; the engine refuses it like any file
    // that holds no database.
    if (info.isDir() || info.size() == 0) {
        raiseEngine(eng::NotDatabase, name);
    }
}

// Claimed through the descriptor SQLite opened, before SQLite reads anything.
std::unique_ptr<files::ShareLock> claim(const QString& name, const SqliteConnection& connection,
                                        bool exclusive, bool readOnly) {
    try {
        return std::make_unique<files::ShareLock>(
            connection.fileDescriptor(), readOnly ? files::Access::Read : files::Access::ReadWrite,
            exclusive ? files::Deny::ReadWrite : files::Deny::None);
    } catch (const RuntimeError& e) {
        if (e.number() == err::FileNotFound) {
            raiseEngine(eng::FileNotFound, name);
        }
        if (e.number() == err::PathFileAccessError) {
            raiseEngine(eng::ReadOnly, name);
        }
        raiseReserved(eng::InUse);
    }
}

// A file SQLite does not take: when it is a database of the Jet engine, the description says
// so and how to convert it; anything else is "not a database".
[[noreturn]] void raiseNotDatabase(const QString& name, const QString& host) {
    const jet::JetHeader header = jet::inspectJetFile(host);
    if (header.convertible()) {
        raiseError(eng::NotDatabase,
                   QStringLiteral("Cannot open the database '%1': it is a database of the Jet "
                                  "engine, format %2. Convert it into a new file with "
                                  "\"melodrome-db migrate\", or open it in Melodrome Utilities, "
                                  "which offers the conversion; the original stays as it is.")
                       .arg(name, jet::formatName(header.format)),
                   QStringLiteral("DAO"));
    }
    raiseEngine(eng::NotDatabase, name);
}

}  // namespace

std::shared_ptr<DatabaseImpl> openDatabaseFile(const QString& name, bool exclusive, bool readOnly) {
    const QString host = engineHostPath(name);
    checkFile(name, host);
    // Opened for writing even when the caller only reads (the engine refuses its writes):
    // only a connection that may write folds the journal back into the file when it closes,
    // so a read leaves nothing beside the database.
    const NewJournalFiles journal(host);
    auto connection = std::make_unique<SqliteConnection>(host, false, false);
    auto lock = claim(name, *connection, exclusive, readOnly);
    files::removeOldLockFile(host);
    bool present = false;
    try {
        present = Catalog::present(*connection);
    } catch (const RuntimeError& e) {
        if (isEnvironmentError(e.number())) {
            lock.reset();
            connection.reset();
            journal.remove();
            throw;
        }
        if (e.number() == eng::Reserved) {
            throw;
        }
        // SQLite lets go of the file before anything else reads its header.
        lock.reset();
        connection.reset();
        raiseNotDatabase(name, host);
    }
    if (!present) {
        raiseReserved(eng::NotEngineDatabase);
    }
    applyJournalMode(*connection, host);
    // Savepoint journals stay in memory: a per-line transaction must not touch the disk.
    // Checkpoints (each one synced to disk) come every 32 MB of changes rather than every 4 MB.
    connection->exec(QStringLiteral(
        "PRAGMA synchronous=NORMAL; PRAGMA temp_store=MEMORY; PRAGMA wal_autocheckpoint=8192"));
    if (readOnly) {
        connection->exec(QStringLiteral("PRAGMA query_only=ON"));
    }
    if (exclusive) {
        connection->exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    }
    // An exclusive connection keeps the log's index in its own memory: no second connection
    // can copy it.
    if (!readOnly && !exclusive && usesWriteAheadLog(*connection)) {
        connection->checkpointInBackground();
    }
    return std::make_shared<DatabaseImpl>(name, std::make_unique<FileClaims>(std::move(lock)),
                                          std::move(connection), readOnly);
}

std::shared_ptr<DatabaseImpl> createDatabaseFile(const QString& name) {
    const QString host = engineHostPath(name);
    if (host.isEmpty()) {
        raiseEngine(eng::FileNotFound, name);
    }
    if (QFileInfo::exists(host)) {
        raiseEngine(eng::DatabaseExists, name);
    }
    {
        SqliteConnection created(host, true, false);
        applyJournalMode(created, host);
        created.exec(QStringLiteral("BEGIN"));
        Catalog::create(created);
        created.exec(QStringLiteral("COMMIT"));
    }
    return openDatabaseFile(name, false, false);
}

}  // namespace platform::dao
