/*
 * Supplies SQLite's spellings for the shared SQL code: identifiers quoted with doubled quotes,
 * column types by stored form, rowid as row key, LIKE, NOCASE and typeof() null tests.
 */
#pragma once
#include "platform/dao/store/dialect.h"

namespace platform::dao {

class SqliteDialect final : public Dialect {
  public:
    QString quoteIdent(const QString& name) const override;
    QString columnType(int fieldType) const override;
    QString rowKey() const override;
    QString rowKeyDeclaration() const override;
    QString numberingKey() const override;
    QString function(const QString& engineName) const override;
    QString like() const override;
    QString caseInsensitive() const override;
    QString nullTest(const QString& column) const override;
};

}  // namespace platform::dao
