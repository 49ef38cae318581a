#include "platform/dao/stores/postgresql/postgresql_store.h"

#include "platform/dao/location.h"

namespace platform::dao {

namespace {

[[noreturn]] void notYet(const QString& name) {
    raiseCannotOpen(name, QStringLiteral("catalogues on a server cannot be opened yet"));
}

class PostgresqlStore final : public Store {
  public:
    std::shared_ptr<DatabaseImpl> open(const QString& name, bool, bool) const override {
        notYet(name);
    }
    std::shared_ptr<DatabaseImpl> create(const QString& name) const override { notYet(name); }
    void repair(const QString& name) const override { notYet(name); }
    void compact(const QString& source, const QString&) const override { notYet(source); }
};

}  // namespace

const Store& postgresqlStore() {
    static const PostgresqlStore store;
    return store;
}

}  // namespace platform::dao
