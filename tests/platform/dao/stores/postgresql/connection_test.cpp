// A connection reaches a catalogue of a real server, and a server that cannot be reached or
// refuses the login is the engine's open error carrying the server's own reason.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QHostAddress>
#include <QTcpServer>
#include <memory>

#include "platform/dao/location.h"
#include "platform/dao/stores/postgresql/connection.h"
#include "platform/runtime/error.h"
#include "tests/platform/dao/dao_test_support.h"
#include "tests/support/private_postgres.h"

using platform::dao::databaseLocation;
using platform::dao::postgresql::Connection;
using testing_support::PrivatePostgres;

namespace {

// The error opening raised: its number and description.
std::pair<int, QString> refusal(const QString& location, int timeoutSeconds) {
    try {
        Connection connection(databaseLocation(location), timeoutSeconds);
    } catch (const platform::RuntimeError& e) {
        return {e.number(), e.description()};
    }
    return {0, {}};
}

// The program's one cluster.
class ServerConnection : public ::testing::Test {
  protected:
    void SetUp() override {
        server_ = &dao_test::sharedServer();
        if (!server_->available()) {
            GTEST_FAIL() << "no private database server: " << server_->whyNot().toStdString();
        }
    }

    PrivatePostgres* server_ = nullptr;
};

}  // namespace

// Both ways in are local, so no TLS is asked of a server that has none.
TEST_F(ServerConnection, OpensTheCatalogueThroughTheSocketAndThroughLoopback) {
    ASSERT_TRUE(server_->createDatabase(QStringLiteral("catalogue")));
    for (const QString& location : {server_->socketLocation(QStringLiteral("catalogue")),
                                    server_->tcpLocation(QStringLiteral("catalogue"))}) {
        SCOPED_TRACE(location.toStdString());
        const Connection connection(databaseLocation(location));
        ASSERT_EQ(PQstatus(connection.handle()), CONNECTION_OK);
        EXPECT_STREQ(PQdb(connection.handle()), "catalogue");
        EXPECT_EQ(QString::fromUtf8(PQuser(connection.handle())), PrivatePostgres::role());
        EXPECT_EQ(PQsslInUse(connection.handle()), 0);
    }
}

TEST_F(ServerConnection, ARoleTheServerDoesNotAdmitIsRefusedWithItsReason) {
    for (QString location : {server_->socketLocation(), server_->tcpLocation()}) {
        location.replace(PrivatePostgres::role() + QLatin1Char('@'), QStringLiteral("stranger@"));
        SCOPED_TRACE(location.toStdString());
        const auto [error, description] = refusal(location, Connection::kConnectTimeoutSeconds);
        EXPECT_EQ(error, 3024);
        EXPECT_TRUE(description.contains(location)) << description.toStdString();
        EXPECT_TRUE(description.contains(QStringLiteral("no pg_hba.conf entry")) &&
                    description.contains(QStringLiteral("\"stranger\"")))
            << description.toStdString();
    }
}

// No cluster: a port nobody listens on, and a listener that never answers, which only the
// bounded wait ends.
TEST(UnreachableServer, FailsWithinTheTimeoutWithTheReason) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    int closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    struct Case {
        const char* why;
        int port;
        const char* reason;
    };
    const Case cases[] = {
        {"nobody listens", closedPort, "Connection refused"},
        {"the listener never answers", silent.serverPort(), "timeout expired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QString location = QStringLiteral("postgresql://clerk@127.0.0.1:%1/c").arg(c.port);
        const auto [error, description] = refusal(location, 2);
        EXPECT_EQ(error, 3024);
        EXPECT_TRUE(description.contains(location)) << description.toStdString();
        EXPECT_TRUE(description.contains(QString::fromUtf8(c.reason))) << description.toStdString();
    }
}
