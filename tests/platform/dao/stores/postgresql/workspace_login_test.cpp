// A secured workspace logs in to a server as its account: the account is a role of the server,
// which checks its password and its rights. A location that names a role keeps it.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include "platform/dao/location.h"
#include "platform/dao/stores/postgresql/connection.h"
#include "platform/dao/workgroup.h"
#include "tests/platform/dao/dao_test_support.h"

using namespace platform::dao;
using dao_test::descriptionOf;
using dao_test::errorOf;

namespace {

const QString kAccount = QStringLiteral("Melodrome");
const QString kPassword = QStringLiteral("Tm4vQz8RbWn");

class ServerLogin : public dao_test::DaoTest {
  protected:
    ServerLogin() { store_ = dao_test::Store::Server; }
    void SetUp() override {
        if (!dao_test::sharedServer().available())
            GTEST_FAIL() << "the private database server did not start: "
                         << dao_test::sharedServer().whyNot().toStdString();
        admin("postgres",
              "DO $$BEGIN CREATE ROLE melodrome_accounts NOLOGIN; "
              "CREATE ROLE \"Melodrome\" LOGIN IN ROLE melodrome_accounts; "
              "EXCEPTION WHEN duplicate_object THEN NULL; END$$");
        admin("postgres", "ALTER ROLE \"Melodrome\" PASSWORD 'Tm4vQz8RbWn'");
        createWorkgroupFile(path("Z_VORN.MDW"), kAccount, kPassword);
        engine.setSystemDB(path("Z_VORN.MDW"));
    }

    // Runs sql as the cluster's owner on database; the first value of its answer, if any.
    static QString admin(const QString& database, const char* sql) {
        const postgresql::Connection session(
            databaseLocation(dao_test::sharedServer().socketLocation(database)));
        PGresult* result = PQexec(session.handle(), sql);
        const ExecStatusType status = PQresultStatus(result);
        EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            << PQresultErrorMessage(result);
        const QString value = PQntuples(result) > 0 ? QString::fromUtf8(PQgetvalue(result, 0, 0))
                                                    : QString();
        PQclear(result);
        return value;
    }
    // The location of a database of the cluster without a role in it.
    static QString withoutRole(QString location) {
        return location.replace(testing_support::PrivatePostgres::role() + u'@', QString());
    }
    // A catalogue made by the owner, its tables open to the account.
    QString catalogueForTheAccount() {
        const QString owned = location(QStringLiteral("shop"));
        Database db = create(QStringLiteral("shop"));
        db.Execute(QStringLiteral("CREATE TABLE [Albums] ([Title] TEXT(50))"));
        db.Execute(QStringLiteral("INSERT INTO [Albums] ([Title]) VALUES ('Blue')"));
        db.Close();
        database_ = owned.section(u'/', -1);
        admin(database_, "GRANT ALL ON ALL TABLES IN SCHEMA public TO \"Melodrome\"");
        admin(database_, "GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO \"Melodrome\"");
        return owned;
    }
    Workspace secured(const QString& password = kPassword) {
        return engine.CreateWorkspace(QStringLiteral("Z_Vorn"), kAccount, password);
    }
    // The roles of the sessions on this case's database.
    QString sessionRoles() {
        return admin(QStringLiteral("postgres"),
                          QStringLiteral("SELECT string_agg(DISTINCT usename, ',') FROM "
                                         "pg_stat_activity WHERE datname = '%1' AND pid <> "
                                         "pg_backend_pid()")
                              .arg(database_)
                              .toUtf8()
                              .constData());
    }

    QString database_;
};

}  // namespace

TEST_F(ServerLogin, TheWorkspaceAccountIsTheServersRole) {
    const QString owned = catalogueForTheAccount();
    Workspace w = secured();
    Database db = w.OpenDatabase(withoutRole(owned));
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Albums")).RecordCount(), 1);
    EXPECT_EQ(sessionRoles(), kAccount);
    db.Close();

    // A location that names its role is the administrator's choice: it stands.
    Database named = w.OpenDatabase(owned);
    EXPECT_EQ(sessionRoles(), testing_support::PrivatePostgres::role());
    named.Close();
}

// The server is the judge of the account's password; its refusal carries its reason and
// never the password.
TEST_F(ServerLogin, APasswordTheServerRefusesIsAnOpenErrorWithItsReason) {
    const QString owned = catalogueForTheAccount();
    admin("postgres", "ALTER ROLE \"Melodrome\" PASSWORD 'changed on the server'");
    Workspace w = secured();
    EXPECT_EQ(errorOf([&] { w.OpenDatabase(withoutRole(owned)); }), 3024);
    const QString reason = descriptionOf([&] { w.OpenDatabase(withoutRole(owned)); });
    EXPECT_TRUE(reason.contains(QStringLiteral("password authentication failed"))) << reason.toStdString();
    EXPECT_FALSE(reason.contains(kPassword));
}

// Rights are the server's: a role that may not create databases makes none, and may not
// change a table it was given only to read.
TEST_F(ServerLogin, TheServerDecidesWhatTheAccountMayDo) {
    const QString owned = catalogueForTheAccount();
    Workspace w = secured();
    const QString missing = withoutRole(location(QStringLiteral("branch")));
    const QString reason = descriptionOf([&] { w.CreateDatabase(missing); });
    EXPECT_TRUE(reason.contains(QStringLiteral("permission denied to create database")))
        << reason.toStdString();
    EXPECT_EQ(admin(QStringLiteral("postgres"),
                         "SELECT count(*) FROM pg_database WHERE datname LIKE '%branch'"),
              QStringLiteral("0"));

    admin(database_, "REVOKE INSERT, UPDATE, DELETE ON \"Albums\" FROM \"Melodrome\"");
    Database db = w.OpenDatabase(withoutRole(owned));
    EXPECT_NE(errorOf([&] { db.Execute(QStringLiteral("DELETE FROM [Albums]")); }), 0);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("Albums")).RecordCount(), 1);
    db.Close();
}
