#pragma once
// A PostgreSQL server of the test's own: a cluster made by initdb in a temporary folder and run
// as a child, listening only on a Unix socket in that folder and on a free port of 127.0.0.1.
// One role may log in without a password (trust, from this machine only); it owns the cluster.
// Roles a test makes members of accounts() log in with their passwords. The machine's own
// clusters, their sockets and their ports are never touched. Under root the cluster belongs
// to the "postgres" user (or "nobody"), since the server refuses to run as root. The server
// ends with a fast shutdown and its folder goes with the object. Needs the postgresql
// package; available() says why not when it cannot start.
#include <sys/types.h>

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testing_support {

class PrivatePostgres {
  public:
    PrivatePostgres();
    ~PrivatePostgres();
    PrivatePostgres(const PrivatePostgres&) = delete;
    PrivatePostgres& operator=(const PrivatePostgres&) = delete;

    bool available() const { return whyNot_.isEmpty(); }
    QString whyNot() const { return whyNot_; }

    // The one role that may log in.
    static QString role() { return QStringLiteral("melodrome_test"); }
    // The group (which a test makes) whose members log in with a password.
    static QString accounts() { return QStringLiteral("melodrome_accounts"); }
    QString socketFolder() const;
    int port() const { return port_; }

    // A connection URI of a database of this server for the role, through the Unix socket or
    // through 127.0.0.1.
    QString socketLocation(const QString& database = QStringLiteral("postgres")) const;
    QString tcpLocation(const QString& database = QStringLiteral("postgres")) const;

    // Creates an empty database owned by the role; false when the server refused.
    bool createDatabase(const QString& name);

    // Fast shutdown: open sessions are ended, the server stops and its socket goes.
    void stop();
    // The server and every process of it killed at once (SIGKILL), as a crash or an
    // administrator's kill -9 would end it: nothing of it is written any more. restart()
    // then recovers it from its log, as after a crash.
    void killHard();
    // Starts the stopped server again on its cluster, its socket folder and, unless another
    // program took it meanwhile, its port; false (whyNot() says why) when it does not start.
    bool restart();

  private:
    bool initialise(const QString& bin);
    bool start(const QString& bin);
    bool runTool(const QString& program, const QStringList& arguments);
    void runAsOwner(QProcess& process, bool endWithParent) const;

    std::unique_ptr<QTemporaryDir> dir_;
    QString bin_;
    QProcess server_;
    int port_ = 0;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    bool switchUser_ = false;
    QString whyNot_;
};

}  // namespace testing_support
