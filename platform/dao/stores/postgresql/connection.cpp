/*
 * Opens one libpq connection from the location's keyword/value pairs, adding a connect timeout
 * unless the location sets its own. Any failure becomes the engine's open error with the server's
 * reason, and the handle is finished when the Connection goes.
 */
#include "platform/dao/stores/postgresql/connection.h"

#include <libpq-fe.h>

#include <vector>

namespace platform::dao::postgresql {

void Connection::Finish::operator()(pg_conn* conn) const {
    PQfinish(conn);
}

Connection::Connection(const DatabaseLocation& location, int connectTimeoutSeconds) {
    if (!location.isServer()) {
        raiseCannotOpen(location.name, QStringLiteral("it names no database server"));
    }
    const ServerLocation& server = *location.server;
    const QByteArray timeout = QByteArray::number(connectTimeoutSeconds);
    // These are parallel arrays ended by a null entry, as PQconnectdbParams expects. They point
    // into server.parameters and timeout, which outlive the call.
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (const auto& [keyword, value] : server.parameters) {
        keywords.push_back(keyword.constData());
        values.push_back(value.constData());
    }
    // The location's own connect_timeout wins; otherwise the default is passed as text, for
    // example "10".
    if (server.value("connect_timeout").isNull()) {
        keywords.push_back("connect_timeout");
        values.push_back(timeout.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    // The pairs are taken as they stand: a database name is never read as a connection string.
    conn_.reset(PQconnectdbParams(keywords.data(), values.data(), 0));
    if (!conn_) {
        raiseCannotOpen(location.name, QStringLiteral("out of memory"));
    }
    if (PQstatus(conn_.get()) != CONNECTION_OK) {
        // The reason is copied first, because the message lives in the handle that reset finishes.
        const QString reason = QString::fromUtf8(PQerrorMessage(conn_.get())).trimmed();
        conn_.reset();
        raiseCannotOpen(location.name, reason);
    }
}

Connection::~Connection() = default;

}  // namespace platform::dao::postgresql
