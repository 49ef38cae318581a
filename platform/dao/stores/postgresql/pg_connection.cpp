#include "platform/dao/stores/postgresql/pg_connection.h"

#include <libpq-fe.h>

#include <QRegularExpression>

#include "platform/dao/stores/postgresql/pg_long_value.h"
#include "platform/dao/stores/postgresql/pg_statement.h"
#include "platform/dao/stores/postgresql/server_errors.h"

namespace platform::dao {

namespace {

// The server's notices (an identifier cut, a savepoint already released) are for a person at
// a console; the engine learns of failures from the results themselves.
void ignoreNotice(void*, const char*) {}

// A row changed by another session waits at most this long, as the file store waits for a
// locked file, before the change fails as locked. Commits keep the server's own setting: an
// asynchronous commit is seen by others before it is on disk, and a killed server would lose
// what they saw. The engine's write groups keep the number of commits small instead.
constexpr const char* kSessionSettings =
    "SET client_min_messages = warning; SET lock_timeout = '1s'; "
    "SET extra_float_digits = 1; SET standard_conforming_strings = on";

}  // namespace

// Names the columns of an INSERT that names none: every table of the catalogue has the row key
// as its first column, which the values are not for.
QString PgConnection::withColumns(const QString& insert) {
    static const QRegularExpression bare(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+(\"(?:[^\"]|\"\")+\")\\s+(?=VALUES\\b|SELECT\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = bare.match(insert);
    if (!match.hasMatch())
        return insert;
    QString table = match.captured(1).mid(1);
    table.chop(1);
    table.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    QStringList names;
    for (const QString& column : tableColumns(table, false)) names << dialect_.quoteIdent(column);
    if (names.isEmpty())
        return insert;
    return insert.left(match.capturedEnd(1)) + QStringLiteral(" (") + names.join(QLatin1Char(',')) +
           QStringLiteral(") ") + insert.mid(match.capturedEnd(0));
}

PgConnection::PgConnection(const DatabaseLocation& location)
    : session_(location), dialect_(session_.handle()) {
    PQsetNoticeProcessor(handle(), ignoreNotice, nullptr);
    if (PQsetClientEncoding(handle(), "UTF8") != 0)
        postgresql::raiseFromServer(nullptr, handle());
    run(QString::fromLatin1(kSessionSettings));
}

PgConnection::~PgConnection() {
    clearCache();
}

std::unique_ptr<Statement> PgConnection::prepare(const QString& sql) {
    return std::make_unique<PgStatement>(*this, sql);
}

void PgConnection::exec(const QString& sql) {
    const TransactionControl first = transactionControl(sql);
    // Ending a transaction or a savepoint writes nothing; beginning one comes before writes.
    if (!endsSomething(first))
        beforeWrite();
    if (first.verb.isEmpty()) {
        run(sql);
        return;
    }
    // Transaction control takes no text that could hold a ';' of its own.
    for (const QString& part : sql.split(QLatin1Char(';'))) {
        if (part.trimmed().isEmpty())
            continue;
        const TransactionControl control = transactionControl(part);
        beforeControl(control);
        run(part);
        afterControl(control);
    }
}

void PgConnection::beforeControl(const TransactionControl& control) {
    if (control.verb.isEmpty())
        return;
    failedBefore_ = transactionFailed();
    if (control.verb == QLatin1String("SAVEPOINT") &&
        PQtransactionStatus(handle()) == PQTRANS_IDLE) {
        run(QStringLiteral("BEGIN"));
        outerSavepoint_ = control.savepoint;
    }
}

void PgConnection::afterControl(const TransactionControl& control) {
    if (control.verb.isEmpty())
        return;
    if (control.verb == QLatin1String("RELEASE") && !outerSavepoint_.isEmpty() &&
        control.savepoint == outerSavepoint_) {
        outerSavepoint_.clear();
        run(QStringLiteral("COMMIT"));
    } else if (PQtransactionStatus(handle()) == PQTRANS_IDLE) {
        outerSavepoint_.clear();
    }
    if (failedBefore_ && !transactionFailed() && recovered_)
        recovered_();
}

void PgConnection::run(const QString& sql) {
    freeForgottenStatements();
    PGresult* result = PQexec(handle(), sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const std::unique_ptr<PGresult, decltype(&PQclear)> failed(result, &PQclear);
        postgresql::raiseFromServer(result, handle());
    }
    changes_ = QByteArray(PQcmdTuples(result)).toInt();
    PQclear(result);
}

// One snapshot for every statement of the transaction, and nothing written through it.
void PgConnection::beginSnapshot() {
    exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
}

QStringList PgConnection::requiredColumns(const QString& table) {
    return tableColumns(table, true);
}

// The engine's columns of table in their order (the row key is the store's), all or only those
// declared NOT NULL.
QStringList PgConnection::tableColumns(const QString& table, bool requiredOnly) {
    auto s = prepare(QStringLiteral(
        "SELECT a.attname FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON "
        "c.oid = a.attrelid WHERE c.relname = ? AND c.relnamespace = "
        "current_schema()::regnamespace AND a.attnum > 0 AND NOT a.attisdropped AND "
        "a.attname <> ? AND (a.attnotnull OR ? = 0) ORDER BY a.attnum"));
    s->bind(1, table);
    s->bind(2, PgDialect::rowKeyName());
    s->bind(3, qint64(requiredOnly ? 1 : 0));
    QStringList names;
    while (s->step()) names << s->column(0).toString();
    return names;
}

bool PgConnection::inTransaction() const {
    const PGTransactionStatusType status = PQtransactionStatus(handle());
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

bool PgConnection::transactionFailed() const {
    return PQtransactionStatus(handle()) == PQTRANS_INERROR;
}

// Nothing but a rollback runs in a failed transaction: the statements wait for the next chance.
void PgConnection::freeForgottenStatements() {
    if (forgotten_.empty() || PQtransactionStatus(handle()) == PQTRANS_INERROR)
        return;
    std::vector<QByteArray> names;
    names.swap(forgotten_);
    for (const QByteArray& name : names) {
        PGresult* result = PQexec(handle(), ("DEALLOCATE " + name).constData());
        const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        if (!done)
            postgresql::raiseFromServer(nullptr, handle());
    }
}

std::unique_ptr<LongValue> PgConnection::openLongValue(const QString& table, const QString& column,
                                                       qint64 rowKey, bool write) {
    return std::make_unique<PgLongValue>(*this, table, column, rowKey, write);
}

// The constraint behind a key or a unique field belongs to the table and is listed without a
// name; the row key's own unique index is not listed at all.
std::vector<StoreIndex> PgConnection::indexes(const QString& table) {
    std::vector<StoreIndex> found;
    auto list = prepare(QStringLiteral(
        "SELECT x.indexrelid, i.relname, x.indisprimary, x.indisunique, "
        "EXISTS (SELECT 1 FROM pg_catalog.pg_constraint k WHERE k.conindid = x.indexrelid) "
        "FROM pg_catalog.pg_index x JOIN pg_catalog.pg_class i ON i.oid = x.indexrelid "
        "JOIN pg_catalog.pg_class t ON t.oid = x.indrelid "
        "WHERE t.relname = ? AND t.relnamespace = current_schema()::regnamespace "
        "ORDER BY x.indexrelid DESC"));
    list->bind(1, table);
    while (list->step()) {
        StoreIndex index;
        index.primaryKey = list->columnInt(2) != 0;
        index.unique = list->columnInt(3) != 0;
        if (list->columnInt(4) == 0)
            index.name = list->column(1).toString();
        auto columns = prepare(QStringLiteral(
            "SELECT a.attname FROM pg_catalog.pg_index x, unnest(x.indkey) WITH ORDINALITY "
            "AS k(attnum, n) JOIN pg_catalog.pg_attribute a ON a.attnum = k.attnum "
            "WHERE x.indexrelid = ? AND a.attrelid = x.indrelid ORDER BY k.n"));
        columns->bind(1, list->columnInt(0));
        while (columns->step()) index.columns << columns->column(0).toString();
        if (index.columns != QStringList{PgDialect::rowKeyName()})
            found.push_back(std::move(index));
    }
    return found;
}

// The names go as one value, parted by a character no name may hold.
bool PgConnection::hasTables(const QStringList& names) {
    auto s = prepare(QStringLiteral(
        "SELECT count(*) FROM pg_catalog.pg_class WHERE relkind = 'r' AND relnamespace = "
        "current_schema()::regnamespace AND relname = ANY (string_to_array(?, chr(1)))"));
    s->bind(1, names.join(QChar(1)));
    s->step();
    return s->columnInt(0) == names.size();
}

// A table no listing shows (its name holds a '.', which no engine name may), so that another
// session's change of the catalogue shows at this session's next read.
qint64 PgConnection::catalogVersion() {
    auto s = cached(QStringLiteral("SELECT \"version\" FROM \"dao.catalogue\""));
    return s->step() ? s->columnInt(0) : 0;
}

void PgConnection::setCatalogVersion(qint64 version) {
    auto s = cached(QStringLiteral("UPDATE \"dao.catalogue\" SET \"version\" = ?"));
    s->bind(1, version);
    s->step();
}

PgConnection::Origin PgConnection::origin(unsigned int tableId, int column) {
    if (tableId == InvalidOid || column <= 0)
        return {};
    const QPair<unsigned int, int> key(tableId, column);
    const auto known = origins_.constFind(key);
    if (known != origins_.constEnd())
        return *known;
    auto s = prepare(QStringLiteral("SELECT c.relname, a.attname FROM pg_catalog.pg_class c "
                                    "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid "
                                    "WHERE c.oid = ? AND a.attnum = ?"));
    s->bind(1, static_cast<qint64>(tableId));
    s->bind(2, column);
    Origin found;
    if (s->step())
        found = {s->column(0).toString(), s->column(1).toString()};
    origins_.insert(key, found);
    return found;
}

}  // namespace platform::dao
