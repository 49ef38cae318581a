#include "platform/dao/stores/sqlite/sqlite_dialect.h"

namespace platform::dao {

QString SqliteDialect::quoteIdent(const QString& name) const {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Never INTEGER alone: that would make a one-field key the rowid alias.
QString SqliteDialect::columnType(int fieldType) const {
    switch (storedForm(fieldType)) {
        case StoredForm::Whole:
            return QStringLiteral("INT");
        case StoredForm::Real:
            return QStringLiteral("REAL");
        case StoredForm::Text:
            return QStringLiteral("TEXT");
        case StoredForm::Bytes:
            break;
    }
    return QStringLiteral("BLOB");
}

QString SqliteDialect::rowKey() const {
    return QStringLiteral("rowid");
}

// Every SQLite table has its rowid.
QString SqliteDialect::rowKeyDeclaration() const {
    return {};
}

// The rowid's own alias: new rows are numbered past the highest number in use.
QString SqliteDialect::numberingKey() const {
    return QStringLiteral("INTEGER PRIMARY KEY");
}

QString SqliteDialect::function(const QString& engineName) const {
    return engineName;
}

// SQLite's LIKE ignores the case of ASCII letters.
QString SqliteDialect::like() const {
    return QStringLiteral("LIKE");
}

QString SqliteDialect::caseInsensitive() const {
    return QStringLiteral("COLLATE NOCASE");
}

// typeof() of a column reads its type from the record header, not its value.
QString SqliteDialect::nullTest(const QString& column) const {
    return QStringLiteral("typeof(%1)='null'").arg(column);
}

}  // namespace platform::dao
