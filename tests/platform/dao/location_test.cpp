// A database location is a file unless it is one of libpq's server forms; a server location is
// parsed by libpq, refused with a password in it, and gets TLS for any host that is not local.
#include <gtest/gtest.h>

#include <optional>

#include "platform/dao/location.h"
#include "platform/runtime/error.h"

using platform::dao::databaseLocation;
using platform::dao::DatabaseLocation;

namespace {

// Sets (or, given nullptr, removes) an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name), old_(qgetenv(name)) {
        if (value != nullptr) {
            qputenv(name, value);
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_.isNull()) {
            qunsetenv(name_);
        } else {
            qputenv(name_, old_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    QByteArray old_;
};

// What the tables compare: null where the location gives no value (nullptr in a table).
std::optional<std::string> given(const char* s) {
    return s != nullptr ? std::optional<std::string>(s) : std::nullopt;
}

std::optional<std::string> valueOf(const DatabaseLocation& location, const char* keyword) {
    const QByteArray value = location.server->value(keyword);
    return value.isNull() ? std::nullopt : std::optional<std::string>(value.toStdString());
}

// The locations below run as though no PG* variable were set, whatever the machine has.
class Locations : public ::testing::Test {
  protected:
    ScopedEnv host_{"PGHOST", nullptr};
    ScopedEnv address_{"PGHOSTADDR", nullptr};
    ScopedEnv sslmode_{"PGSSLMODE", nullptr};
    ScopedEnv service_{"PGSERVICE", nullptr};
};

}  // namespace

TEST_F(Locations, FilesStayFiles) {
    const char* files[] = {
        "C:\\Data\\Z_Vorn.mdb",         // a Windows path
        "\\\\shop\\share\\Z_Vorn.mdb",  // a shared folder
        "/srv/melodrome/Z_Vorn.mdb",    // a host path
        "Z_Vorn.mdb",                   // a bare name
        "postgresql.mdb",               // a name that starts like a scheme
        "C:\\service=old\\Z_Vorn.mdb",  // a folder named like a keyword
        "host=shop dbname=catalogue",   // keywords without a service: a file name
        "POSTGRESQL://shop/catalogue",  // libpq takes its prefix in lower case only
        "",
    };
    for (const char* file : files) {
        const DatabaseLocation location = databaseLocation(QString::fromUtf8(file));
        EXPECT_FALSE(location.isServer()) << file;
        EXPECT_EQ(location.name, QString::fromUtf8(file));
    }
}

TEST_F(Locations, ServersAreParsedByLibpqWithTlsForAnyHostNotLocal) {
    struct Case {
        const char* why;
        const char* location;
        const char* host;
        const char* dbname;
        const char* sslmode;  // nullptr: none, libpq's default
    };
    const Case cases[] = {
        {"a remote host gets TLS", "postgresql://clerk@shop.example.com:5433/catalogue",
         "shop.example.com", "catalogue", "require"},
        {"the short scheme", "postgres://shop.example.com/catalogue", "shop.example.com",
         "catalogue", "require"},
        {"a stricter mode is kept", "postgresql://shop.example.com/c?sslmode=verify-full",
         "shop.example.com", "c", "verify-full"},
        {"a mode the user chose is kept", "postgresql://shop.example.com/c?sslmode=disable",
         "shop.example.com", "c", "disable"},
        {"localhost is local", "postgresql://localhost/c", "localhost", "c", nullptr},
        {"loopback v4 is local", "postgresql://127.0.0.1:5432/c", "127.0.0.1", "c", nullptr},
        {"loopback v6 is local", "postgresql://[::1]/c", "::1", "c", nullptr},
        {"a socket folder is local", "postgresql://%2Fvar%2Frun%2Fpostgresql/c",
         "/var/run/postgresql", "c", nullptr},
        {"a socket folder as a parameter", "postgresql:///c?host=/tmp", "/tmp", "c", nullptr},
        {"no host is libpq's socket", "postgresql:///c", nullptr, "c", nullptr},
        {"one remote host of several", "postgresql://localhost,shop.example.com/c",
         "localhost,shop.example.com", "c", "require"},
        {"a remote address behind a local name", "postgresql://localhost/c?hostaddr=192.0.2.7",
         "localhost", "c", "require"},
        {"a local address behind a remote name",
         "postgresql://shop.example.com/c?hostaddr=127.0.0.1", "shop.example.com", "c", nullptr},
        {"an empty password is none", "postgresql://clerk:@shop.example.com/c", "shop.example.com",
         "c", "require"},
        {"a service keeps TLS to its file", "service=shop", nullptr, nullptr, nullptr},
        {"a service with more keywords", "service=shop dbname=branch host=shop.example.com",
         "shop.example.com", "branch", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const DatabaseLocation location = databaseLocation(QString::fromUtf8(c.location));
        ASSERT_TRUE(location.isServer());
        EXPECT_EQ(location.name, QString::fromUtf8(c.location));
        EXPECT_EQ(valueOf(location, "host"), given(c.host));
        EXPECT_EQ(valueOf(location, "dbname"), given(c.dbname));
        EXPECT_EQ(valueOf(location, "sslmode"), given(c.sslmode));
    }
    const DatabaseLocation full =
        databaseLocation("postgresql://clerk@shop.example.com:5433/catalogue");
    EXPECT_EQ(valueOf(full, "user"), "clerk");
    EXPECT_EQ(valueOf(full, "port"), "5433");
    EXPECT_EQ(valueOf(databaseLocation("service=shop"), "service"), "shop");
}

// libpq's environment decides where the location is silent.
TEST_F(Locations, TheEnvironmentNamesTheHostAndMayChooseTls) {
    struct Case {
        const char* why;
        const char* variable;
        const char* value;
        const char* location;
        const char* sslmode;
    };
    const Case cases[] = {
        {"PGSSLMODE chose", "PGSSLMODE", "verify-full", "postgresql://shop.example.com/c", nullptr},
        {"PGHOST is remote", "PGHOST", "shop.example.com", "postgresql:///c", "require"},
        {"PGHOST is a socket", "PGHOST", "/run/postgresql", "postgresql:///c", nullptr},
        {"the location's host wins", "PGHOST", "shop.example.com", "postgresql://localhost/c",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ScopedEnv env(c.variable, c.value);
        const DatabaseLocation location = databaseLocation(QString::fromUtf8(c.location));
        ASSERT_TRUE(location.isServer());
        EXPECT_EQ(valueOf(location, "sslmode"), given(c.sslmode));
    }
}

TEST_F(Locations, PasswordsAndWhatLibpqCannotParseAreRefused) {
    struct Case {
        const char* why;
        const char* location;
        const char* reason;
    };
    const Case cases[] = {
        {"password in the authority", "postgresql://clerk:s3cret@shop.example.com/c",
         "no password"},
        {"password as a parameter", "postgresql://shop.example.com/c?password=s3cret",
         "no password"},
        {"password beside a service", "service=shop password=s3cret", "no password"},
        {"key passphrase", "postgresql://shop.example.com/c?sslpassword=s3cret", "no password"},
        {"a parameter libpq does not know", "postgresql://shop.example.com/c?colour=red", "colour"},
        {"a keyword without its value", "service=shop dbname", "dbname"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            databaseLocation(QString::fromUtf8(c.location));
            ADD_FAILURE() << "accepted";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), 3024);
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.reason)))
                << e.description().toStdString();
            EXPECT_FALSE(e.description().contains(QStringLiteral("s3cret")))
                << e.description().toStdString();
        }
    }
}

// A workspace's account logs in where the location leaves the role to it; a role or a service
// the location names stands, and the account's password goes nowhere else.
TEST_F(Locations, TheWorkspaceAccountLogsInWhereTheLocationNamesNoRole) {
    struct Case {
        const char* location;
        const char* user;
        const char* password;
    };
    const Case cases[] = {
        {"postgresql://shop.example.com/c", "Melodrome", "Tm4vQz8RbWn"},
        {"postgresql://clerk@shop.example.com/c", "clerk", nullptr},
        {"postgresql://shop.example.com/c?user=clerk", "clerk", nullptr},
        {"service=shop", nullptr, nullptr},
    };
    const Login account{QStringLiteral("Melodrome"), QByteArray("Tm4vQz8RbWn")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        const DatabaseLocation location = databaseLocation(QString::fromUtf8(c.location), account);
        EXPECT_EQ(valueOf(location, "user"), given(c.user));
        EXPECT_EQ(valueOf(location, "password"), given(c.password));
        EXPECT_FALSE(location.name.contains(QStringLiteral("Tm4vQz8RbWn")));
    }
    EXPECT_EQ(valueOf(databaseLocation(QStringLiteral("postgresql://shop.example.com/c")), "user"),
              given(nullptr));
}
