/*
 * Runs one engine statement as a named statement prepared on the server over libpq. The
 * constructor rewrites the text once: it numbers the placeholders, names the columns of a bare
 * INSERT, and adds RETURNING of the row key to an INSERT without one. step executes on its first
 * call and then walks the rows held in the result. reset drops the result and the values but keeps
 * the server's statement, which is reused while every value encodes to the types the server gave
 * its places, and prepared again otherwise. The row key column is hidden unless the statement's
 * own text named it.
 */
#include "platform/dao/stores/postgresql/pg_statement.h"

#include <libpq-fe.h>

#include <QRegularExpression>

#include "platform/dao/stores/postgresql/pg_connection.h"
#include "platform/dao/stores/postgresql/pg_dialect.h"
#include "platform/dao/stores/postgresql/placeholders.h"
#include "platform/dao/stores/postgresql/server_errors.h"

namespace platform::dao {

namespace {

// Empty when the text does not start with a letter, and changesNothing then counts the statement
// as a write.
QString firstWord(const QString& sql) {
    static const QRegularExpression word(QStringLiteral("^\\s*([A-Za-z]+)"));
    return word.match(sql).captured(1).toUpper();
}

// Reads, and the statements that only mark out transactions, change no rows by themselves.
bool changesNothing(const QString& verb) {
    static const QStringList verbs = {"SELECT",  "BEGIN",    "START", "COMMIT", "END",
                                      "SAVEPOINT", "RELEASE", "ROLLBACK", "SHOW"};
    return verbs.contains(verb);
}

bool hasReturning(const QString& sql) {
    static const QRegularExpression returning(QStringLiteral("\\bRETURNING\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    return returning.match(sql).hasMatch();
}

}  // namespace

void PgStatement::ClearResult::operator()(pg_result* result) const {
    PQclear(result);
}

PgStatement::PgStatement(PgConnection& connection, const QString& sql) : connection_(connection) {
    const QString verb = firstWord(sql);
    const postgresql::NumberedStatement numbered = postgresql::numberPlaceholders(sql);
    QString text = numbered.sql;
    if (verb == QLatin1String("INSERT"))
        text = connection.withColumns(text);
    parameters_ = numbered.parameters;
    mayWrite_ = !changesNothing(verb);
    control_ = transactionControl(sql);
    // returnsKey_ makes execute record the new key and then report no rows, as an INSERT without
    // RETURNING would.
    if (verb == QLatin1String("INSERT") && !hasReturning(numbered.words)) {
        text += QStringLiteral(" RETURNING ") + connection.dialect().rowKey();
        returnsKey_ = true;
    }
    showsRowKey_ = !returnsKey_ && sql.contains(connection.dialect().rowKey());
    sql_ = text.toUtf8();
    // One slot per placeholder; a slot left unbound goes as SQL NULL.
    bound_.resize(static_cast<size_t>(parameters_));
}

// The server side is not freed here: the connection deallocates it before its next command.
PgStatement::~PgStatement() {
    if (prepared_)
        connection_.forgetStatement(name_);
}

// A position outside 1..parameters_ is ignored without error.
void PgStatement::bind(int position, const QVariant& value) {
    if (position >= 1 && position <= parameters_)
        bound_[static_cast<size_t>(position - 1)] = {value, false};
}

// The length is unused: an empty value goes to the server, and a long value handle appends to it
// later.
void PgStatement::bindZeroBlob(int position, qint64) {
    if (position >= 1 && position <= parameters_)
        bound_[static_cast<size_t>(position - 1)] = {QVariant(), true};
}

// Example with 2 rows: the first call executes and sets row_ 0 (true), the next sets 1 (true),
// then 2 (false). After that row_ stays at 2, so step keeps returning false until reset.
bool PgStatement::step() {
    if (!result_)
        execute();
    else if (row_ < rows_)
        ++row_;
    return row_ < rows_;
}

void PgStatement::reset() {
    result_.reset();
    visible_.clear();
    rows_ = 0;
    row_ = -1;
    // name_ and prepared_ survive, so the next execute can reuse the server's statement.
    for (Bound& b : bound_) b = {};
}

// A value fits the prepared statement when it has a form of the type the server gave its place.
bool PgStatement::preparedFits() const {
    if (!prepared_)
        return false;
    QByteArray ignored;
    for (size_t i = 0; i < bound_.size(); ++i) {
        const Bound& b = bound_[i];
        // A null or invalid value always fits, because it goes as SQL NULL whatever the type.
        if (!b.value.isNull() && b.value.isValid() &&
            !postgresql::encodeParameter(b.value, preparedTypes_[i], &ignored))
            return false;
    }
    return true;
}

// Each value's own type where it has one; the server fills in the rest from the statement.
void PgStatement::prepareOnServer() {
    if (prepared_) {
        // A mismatch prepares under a new name, and the old one is queued for deallocation.
        connection_.forgetStatement(name_);
        prepared_ = false;
    }
    std::vector<unsigned int> types;
    for (const Bound& b : bound_) types.push_back(postgresql::naturalType(b.value));
    name_ = connection_.nextStatementName();
    pg_conn* conn = connection_.handle();
    std::unique_ptr<pg_result, ClearResult> made(
        PQprepare(conn, name_.constData(), sql_.constData(), parameters_, types.data()));
    if (PQresultStatus(made.get()) != PGRES_COMMAND_OK)
        postgresql::raiseFromServer(made.get(), conn);
    // The description gives the parameter types the server settled on, which preparedFits and
    // encoding then follow.
    std::unique_ptr<pg_result, ClearResult> described(PQdescribePrepared(conn, name_.constData()));
    if (PQresultStatus(described.get()) != PGRES_COMMAND_OK)
        postgresql::raiseFromServer(described.get(), conn);
    prepared_ = true;
    preparedTypes_.clear();
    for (int i = 0; i < parameters_; ++i) preparedTypes_.push_back(PQparamtype(described.get(), i));
}

void PgStatement::execute() {
    if (mayWrite_)
        connection_.beforeWrite();
    connection_.freeForgottenStatements();
    if (!preparedFits())
        prepareOnServer();
    std::vector<QByteArray> data(bound_.size());
    std::vector<const char*> values(bound_.size(), nullptr);
    std::vector<int> lengths(bound_.size(), 0);
    // Every value goes in binary format; a null pointer with length 0 means NULL.
    std::vector<int> formats(bound_.size(), 1);
    for (size_t i = 0; i < bound_.size(); ++i) {
        const Bound& b = bound_[i];
        if (b.emptyLong) {
            values[i] = "";  // empty text and empty bytes alike
        } else if (!b.value.isNull() && b.value.isValid()) {
            postgresql::encodeParameter(b.value, preparedTypes_[i], &data[i]);
            values[i] = data[i].constData();
            lengths[i] = static_cast<int>(data[i].size());
        }
    }
    // It may issue BEGIN first, for a savepoint outside any transaction.
    connection_.beforeControl(control_);
    pg_conn* conn = connection_.handle();
    result_.reset(PQexecPrepared(conn, name_.constData(), parameters_, values.data(),
                                 lengths.data(), formats.data(), 0));
    const ExecStatusType status = PQresultStatus(result_.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        // The guard clears the result however raiseFromServer leaves.
        const std::unique_ptr<pg_result, ClearResult> failed(result_.release());
        postgresql::raiseFromServer(failed.get(), conn);
    }
    // Commands without a row count give an empty string, which toInt turns into 0.
    connection_.noteChanges(QByteArray(PQcmdTuples(result_.get())).toInt());
    // Commits when the outermost savepoint is released, and calls the recovery hook once a failed
    // transaction is usable again.
    connection_.afterControl(control_);
    row_ = 0;
    rows_ = PQntuples(result_.get());
    if (returnsKey_) {
        keepInsertedKey();
        rows_ = 0;
    }
    // visible_ maps the caller's column index to the result's column, skipping the row key.
    const QByteArray rowKey = PgDialect::rowKeyName().toUtf8();
    for (int c = 0; c < PQnfields(result_.get()); ++c) {
        if (showsRowKey_ || rowKey != PQfname(result_.get(), c))
            visible_.push_back(c);
    }
}

void PgStatement::keepInsertedKey() {
    const int rows = PQntuples(result_.get());
    // For a multi-row INSERT, the last row's key is the one noted.
    if (rows > 0 && PQnfields(result_.get()) > 0)
        connection_.noteInsertedKey(QByteArray(PQgetvalue(result_.get(), rows - 1, 0)).toLongLong());
}

int PgStatement::columnCount() const {
    return static_cast<int>(visible_.size());
}

QVariant PgStatement::column(int index) const {
    const int c = rawColumn(index);
    // A NULL gives an invalid QVariant, so columnInt reads it as 0.
    if (PQgetisnull(result_.get(), row_, c))
        return QVariant();
    return postgresql::decodeResult(PQgetvalue(result_.get(), row_, c),
                                    PQgetlength(result_.get(), row_, c),
                                    PQftype(result_.get(), c));
}

qint64 PgStatement::columnInt(int index) const {
    return column(index).toLongLong();
}

bool PgStatement::columnIsNull(int index) const {
    return PQgetisnull(result_.get(), row_, rawColumn(index)) != 0;
}

QString PgStatement::columnName(int index) const {
    return QString::fromUtf8(PQfname(result_.get(), rawColumn(index)));
}

QString PgStatement::originTable(int index) const {
    const int c = rawColumn(index);
    // A computed column has no table, and origin then returns empty names.
    return connection_.origin(PQftable(result_.get(), c), PQftablecol(result_.get(), c)).table;
}

QString PgStatement::originColumn(int index) const {
    const int c = rawColumn(index);
    return connection_.origin(PQftable(result_.get(), c), PQftablecol(result_.get(), c)).column;
}

}  // namespace platform::dao
