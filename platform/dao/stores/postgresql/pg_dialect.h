#pragma once
// How the server store writes the engine's SQL: names quoted by libpq, column types that keep
// the engine's stored forms, a row key column no field can be named, the server's functions.
#include "platform/dao/store/dialect.h"

struct pg_conn;

namespace platform::dao {

class PgDialect final : public Dialect {
  public:
    explicit PgDialect(pg_conn* conn) : conn_(conn) {}

    QString quoteIdent(const QString& name) const override;
    QString columnType(int fieldType) const override;
    QString rowKey() const override;
    QString rowKeyDeclaration() const override;
    QString numberingKey() const override;
    QString function(const QString& engineName) const override;
    QString like() const override;
    QString caseInsensitive() const override;
    QString nullTest(const QString& column) const override;

    // The row key column's own name, unquoted.
    static QString rowKeyName();
    // What the store makes beside the engine's catalogue tables, in the same transaction:
    // the collation of caseInsensitive(), the functions function() names, the table that holds
    // the catalogue's version.
    static QString catalogueSupport();

  private:
    pg_conn* conn_;
};

}  // namespace platform::dao
