#include "platform/dao/store/store.h"

#include "platform/dao/location.h"
#include "platform/dao/stores/postgresql/postgresql_store.h"
#include "platform/dao/stores/sqlite/sqlite_store.h"

namespace platform::dao {

const Store& storeFor(const QString& location) {
    if (isServerLocation(location))
        return postgresqlStore();
    return sqliteStore();
}

}  // namespace platform::dao
