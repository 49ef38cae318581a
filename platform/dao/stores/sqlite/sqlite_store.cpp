/*
 * Exposes the SQLite file operations as a Store. Each member forwards to the free function that
 * does the work, and sqliteStore hands out the single instance that every caller shares.
 */
#include "platform/dao/stores/sqlite/sqlite_store.h"

#include "platform/dao/stores/sqlite/compact.h"
#include "platform/dao/stores/sqlite/open_database.h"
#include "platform/dao/stores/sqlite/pending_file.h"
#include "platform/dao/stores/sqlite/repair.h"

namespace platform::dao {

namespace {

class SqliteStore final : public Store {
  public:
    // The Login argument is unused here, and opening, exclusivity and read-only handling are left
    // to openDatabaseFile.
    std::shared_ptr<DatabaseImpl> open(const QString& name, bool exclusive, bool readOnly,
                                       const Login&) const override {
        return openDatabaseFile(name, exclusive, readOnly);
    }
    std::shared_ptr<DatabaseImpl> create(const QString& name, const Login&) const override {
        return createDatabaseFile(name);
    }
    std::unique_ptr<PendingCatalogue> createPending(const QString& name) const override {
        return createPendingFile(name);
    }
    bool isSound(const QString& name) const override { return databaseIsSound(name); }
    void repair(const QString& name) const override { repairDatabase(name); }
    void compact(const QString& source, const QString& destination) const override {
        compactDatabase(source, destination);
    }
};

}  // namespace

// A function-local static: it is built on the first call, and every later call returns the same
// object.
const Store& sqliteStore() {
    static const SqliteStore store;
    return store;
}

}  // namespace platform::dao
