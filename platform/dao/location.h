#pragma once
// Where a database lives. Wherever the programs take a database path they may also name a
// catalogue on a PostgreSQL server, the way libpq names one: a connection URI
// ("postgresql://[user@]host[:port]/dbname?...", also "postgres://") or "service=NAME".
// Anything else is a file of the embedded store.
#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::dao {

// A server catalogue as libpq's own keyword/value pairs. They go to libpq as pairs: no
// connection string is ever put together from them, so no value can smuggle in another keyword.
struct ServerLocation {
    std::vector<std::pair<QByteArray, QByteArray>> parameters;

    // The value given for keyword; null when the location does not give it.
    QByteArray value(std::string_view keyword) const;
};

struct DatabaseLocation {
    // The location as the caller gave it, for messages.
    QString name;
    // Set for a server catalogue; a file location is name itself.
    std::optional<ServerLocation> server;

    bool isServer() const { return server.has_value(); }
};

// True when location names a server (by the prefixes libpq takes), without parsing it.
bool isServerLocation(const QString& location);

// The account a workspace opens its databases under. On a server the account is one of the
// server's roles, which the server checks; the password is held in memory only.
struct Login {
    QString user;
    QByteArray password;
};

// Tells a file location from a server location and parses a server location with libpq.
// A server location that libpq cannot parse, or that holds a password, raises 3024 (the
// location cannot be opened) with the reason. A server location that names neither a role
// nor a service logs in as login's account, when it has one; a location that names them is
// the administrator's choice and stands.
DatabaseLocation databaseLocation(const QString& location, const Login& login = {});

// The name a server catalogue goes by in titles and back-up file names: its database's name,
// else the service's name, else the role's (libpq's own default for the database).
QString catalogueName(const ServerLocation& server);

// Raises 3024, the error of a file that cannot be opened, for a server location that cannot be
// opened, carrying the reason libpq or the server gave. An empty name is left out.
[[noreturn]] void raiseCannotOpen(const QString& name, const QString& reason);

}  // namespace platform::dao
