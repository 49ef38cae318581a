#include "platform/dao/location.h"

#include <libpq-fe.h>

#include <QByteArrayView>
#include <QList>
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/dao/engine_errors.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

using ConninfoOptions = std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)>;

const PQconninfoOption* optionNamed(const PQconninfoOption* options, const char* keyword) {
    for (const PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o) {
        if (std::strcmp(o->keyword, keyword) == 0) {
            return o;
        }
    }
    return nullptr;
}

// What libpq will use when the location leaves keyword out: the environment (PGHOST,
// PGSSLMODE, a PGSERVICE's file), else libpq's own default.
QByteArray defaultOf(const PQconninfoOption* defaults, const char* keyword) {
    const PQconninfoOption* option = optionNamed(defaults, keyword);
    return option != nullptr && option->val != nullptr ? QByteArray(option->val) : QByteArray();
}

// An empty host is libpq's default, its Unix socket; "@name" is an abstract Unix socket.
bool isLocalHost(const QByteArray& host) {
    return host.isEmpty() || host.startsWith('/') || host.startsWith('@') ||
           host.compare("localhost", Qt::CaseInsensitive) == 0 || host == "127.0.0.1" ||
           host == "::1";
}

// Hosts and addresses are comma-separated lists taken pairwise; an address, where given,
// is what libpq connects to.
bool connectsLocally(const ServerLocation& server, const PQconninfoOption* defaults) {
    QByteArray hosts = server.value("host");
    QByteArray addresses = server.value("hostaddr");
    if (hosts.isNull() && addresses.isNull()) {
        hosts = defaultOf(defaults, "host");
        addresses = defaultOf(defaults, "hostaddr");
    }
    const QList<QByteArray> hostList = hosts.split(',');
    const QList<QByteArray> addressList =
        addresses.isEmpty() ? QList<QByteArray>{} : addresses.split(',');
    for (qsizetype i = 0; i < std::max(hostList.size(), addressList.size()); ++i) {
        const QByteArray address = i < addressList.size() ? addressList[i].trimmed() : QByteArray();
        const QByteArray host = i < hostList.size() ? hostList[i].trimmed() : QByteArray();
        if (!isLocalHost(address.isEmpty() ? host : address)) {
            return false;
        }
    }
    return true;
}

// TLS is left to whoever chose it: the location's sslmode, the environment's PGSSLMODE, or a
// service file, which keeps a service's host and its sslmode together (a mode added here
// would override a stricter one there).
bool tlsChosenElsewhere(const ServerLocation& server, const PQconninfoOption* defaults) {
    if (!server.value("sslmode").isNull() || !server.value("service").isNull()) {
        return true;
    }
    const PQconninfoOption* sslmode = optionNamed(defaults, "sslmode");
    return sslmode != nullptr && sslmode->val != nullptr &&
           (sslmode->compiled == nullptr || std::strcmp(sslmode->val, sslmode->compiled) != 0);
}

ServerLocation parseServerLocation(const QString& location) {
    char* message = nullptr;
    const ConninfoOptions options(PQconninfoParse(location.toUtf8().constData(), &message),
                                  &PQconninfoFree);
    if (!options) {
        const QString reason = message != nullptr ? QString::fromUtf8(message).trimmed()
                                                  : QStringLiteral("out of memory");
        PQfreemem(message);
        raiseCannotOpen(location, reason);
    }
    ServerLocation server;
    for (const PQconninfoOption* o = options.get(); o->keyword != nullptr; ++o) {
        if (o->val != nullptr) {
            server.parameters.emplace_back(o->keyword, o->val);
        }
    }
    return server;
}

}  // namespace

QByteArray ServerLocation::value(std::string_view keyword) const {
    for (const auto& [key, value] : parameters) {
        if (QByteArrayView(key) == QByteArrayView(keyword.data(), keyword.size())) {
            return value;
        }
    }
    return {};
}

DatabaseLocation databaseLocation(const QString& location, const Login& login) {
    if (!isServerLocation(location)) {
        return {location, std::nullopt};
    }
    ServerLocation server = parseServerLocation(location);
    // A location is remembered in the settings and shown in messages, both in the clear. The
    // password lives where libpq keeps it for the user alone (the password file or the service
    // file), or in the installation setting for the workspace account. The location is not
    // named in the refusal: it holds the password.
    if (!server.value("password").isEmpty() || !server.value("sslpassword").isEmpty()) {
        raiseCannotOpen({}, QStringLiteral("a database location holds no password; keep it in "
                                           "the PostgreSQL password file or service file"));
    }
    const ConninfoOptions defaults(PQconndefaults(), &PQconninfoFree);
    if (!tlsChosenElsewhere(server, defaults.get()) && !connectsLocally(server, defaults.get())) {
        server.parameters.emplace_back("sslmode", "require");
    }
    if (!login.user.isEmpty() && server.value("user").isNull() && server.value("service").isNull()) {
        server.parameters.emplace_back("user", login.user.toUtf8());
        server.parameters.emplace_back("password", login.password);
    }
    return {location, std::move(server)};
}

// The prefixes libpq itself takes for a server (it compares them case-sensitively).
bool isServerLocation(const QString& location) {
    return location.startsWith(QLatin1String("postgresql://")) ||
           location.startsWith(QLatin1String("postgres://")) ||
           location.startsWith(QLatin1String("service="));
}

QString catalogueName(const ServerLocation& server) {
    for (const char* keyword : {"dbname", "service", "user"}) {
        const QByteArray value = server.value(keyword);
        if (!value.isEmpty())
            return QString::fromUtf8(value);
    }
    return QString::fromLocal8Bit(qgetenv("USER"));
}

void raiseCannotOpen(const QString& name, const QString& reason) {
    const QString database = name.isEmpty() ? QStringLiteral("the database")
                                            : QStringLiteral("the database '%1'").arg(name);
    raiseError(eng::FileNotFound, QStringLiteral("Cannot open %1: %2").arg(database, reason),
               QStringLiteral("DAO"));
}

}  // namespace platform::dao
