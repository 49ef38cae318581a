#include "platform/dao/stores/postgresql/server_errors.h"

#include <libpq-fe.h>

#include "platform/dao/engine_errors.h"
#include "platform/runtime/error.h"

namespace platform::dao::postgresql {

namespace {

QString errorField(const PGresult* result, int code) {
    const char* value = result != nullptr ? PQresultErrorField(result, code) : nullptr;
    return value != nullptr ? QString::fromUtf8(value) : QString();
}

// The server's report without its "ERROR:" prefix or the caret lines of a statement.
QString serverReason(const PGresult* result, PGconn* conn) {
    const QString primary = errorField(result, PG_DIAG_MESSAGE_PRIMARY);
    if (!primary.isEmpty())
        return primary;
    return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

}  // namespace

void raiseFromServer(const PGresult* result, PGconn* conn) {
    const QString message = serverReason(result, conn);
    const QString state = errorField(result, PG_DIAG_SQLSTATE);
    // A session the server ended or could not keep: the work since the last commit is gone.
    if (PQstatus(conn) != CONNECTION_OK || state.startsWith(QLatin1String("08")) ||
        state.startsWith(QLatin1String("57P"))) {
        raiseError(err::DeviceUnavailable,
                   QStringLiteral("The database server is no longer reachable: %1").arg(message),
                   QStringLiteral("DAO"));
    }
    if (state == QLatin1String("23505"))
        raiseEngine(eng::DuplicateKey);
    if (state == QLatin1String("23502"))
        raiseEngine(eng::RequiredField, errorField(result, PG_DIAG_COLUMN_NAME));
    if (state == QLatin1String("42P01"))
        raiseEngine(eng::InputTableNotFound, message);
    // A name that is no field of the tables is what the engine reports as a parameter without
    // a value.
    if (state == QLatin1String("42703"))
        raiseEngine(eng::TooFewParameters, message);
    if (state == QLatin1String("55P03") || state == QLatin1String("40P01") ||
        state == QLatin1String("40001"))
        raiseEngine(eng::RecordLocked);
    if (state == QLatin1String("25006") || state == QLatin1String("42501"))
        raiseEngine(eng::ReadOnly);
    if (state == QLatin1String("53100"))
        raiseError(err::DiskFull);
    if (state == QLatin1String("53200"))
        raiseError(err::OutOfMemory);
    if (state.startsWith(QLatin1String("22")))
        raiseEngine(eng::DataTypeConversion);
    if (state.startsWith(QLatin1String("42")))
        raiseEngine(eng::SyntaxError, message);
    raiseError(eng::Reserved, QStringLiteral("Reserved error (%1); %2.").arg(state, message),
               QStringLiteral("DAO"));
}

}  // namespace platform::dao::postgresql
