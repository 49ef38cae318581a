#include "platform/dao/stores/postgresql/postgresql_store.h"

#include "platform/dao/engine_errors.h"
#include "platform/dao/stores/postgresql/open_catalogue.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

[[noreturn]] void notOnAServer(const QString& what, const QString& name) {
    raiseError(eng::InvalidOperation,
               QStringLiteral("%1 the catalogue '%2' on a database server is not possible yet.")
                   .arg(what, name),
               QStringLiteral("DAO"));
}

class PostgresqlStore final : public Store {
  public:
    std::shared_ptr<DatabaseImpl> open(const QString& name, bool exclusive,
                                       bool readOnly) const override {
        return openServerCatalogue(name, exclusive, readOnly);
    }
    std::shared_ptr<DatabaseImpl> create(const QString& name) const override {
        return createServerCatalogue(name);
    }
    void repair(const QString& name) const override {
        notOnAServer(QStringLiteral("Repairing"), name);
    }
    void compact(const QString& source, const QString&) const override {
        notOnAServer(QStringLiteral("Compacting"), source);
    }
};

}  // namespace

const Store& postgresqlStore() {
    static const PostgresqlStore store;
    return store;
}

}  // namespace platform::dao
