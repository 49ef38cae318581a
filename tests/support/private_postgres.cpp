#include "tests/support/private_postgres.h"

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUrl>
#include <QVersionNumber>

namespace testing_support {

namespace {

// The newest installed server's programs: Debian keeps each major version in a folder of its
// own, other systems put them on the PATH.
QString serverPrograms() {
    QString best;
    QVersionNumber newest;
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    for (const QString& version : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString bin = versions.filePath(version + QStringLiteral("/bin"));
        const QVersionNumber number = QVersionNumber::fromString(version);
        if (QFileInfo::exists(bin + QStringLiteral("/initdb")) &&
            QFileInfo::exists(bin + QStringLiteral("/postgres")) && number > newest) {
            newest = number;
            best = bin;
        }
    }
    if (best.isEmpty()) {
        const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb"));
        if (!initdb.isEmpty()) {
            best = QFileInfo(initdb).absolutePath();
        }
    }
    return best;
}

int freeLoopbackPort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// The eighth line of postmaster.pid says "ready" once the server takes connections.
bool serverReady(const QString& data) {
    QFile pid(data + QStringLiteral("/postmaster.pid"));
    if (!pid.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QList<QByteArray> lines = pid.readAll().split('\n');
    return lines.size() > 7 && lines[7].startsWith("ready");
}

QString logTail(const QString& path) {
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(log.readAll().right(2000));
}

}  // namespace

PrivatePostgres::PrivatePostgres() {
    bin_ = serverPrograms();
    if (bin_.isEmpty()) {
        whyNot_ = QStringLiteral("no PostgreSQL server is installed (package postgresql)");
        return;
    }
    // The server refuses to run as root: under root, the cluster belongs to an unprivileged
    // system user.
    switchUser_ = ::geteuid() == 0;
    if (switchUser_) {
        const passwd* owner = ::getpwnam("postgres");
        owner = owner != nullptr ? owner : ::getpwnam("nobody");
        if (owner == nullptr) {
            whyNot_ = QStringLiteral("no unprivileged user (postgres or nobody) to run the server");
            return;
        }
        uid_ = owner->pw_uid;
        gid_ = owner->pw_gid;
    }
    // Outside the sandbox's private folder, which the server's user could not enter.
    dir_ =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/melodrome-pg-XXXXXX"));
    if (!dir_->isValid() ||
        (switchUser_ && ::chown(QFile::encodeName(dir_->path()).constData(), uid_, gid_) != 0)) {
        whyNot_ = QStringLiteral("cannot make the cluster's folder under %1").arg(QDir::tempPath());
        return;
    }
    if (initialise(bin_)) {
        start(bin_);
    }
}

PrivatePostgres::~PrivatePostgres() {
    stop();
}

QString PrivatePostgres::socketFolder() const {
    return dir_ ? dir_->path() : QString();
}

// One arg() call: a percent sign in a substituted part is never read as a marker.
QString PrivatePostgres::socketLocation(const QString& database) const {
    return QStringLiteral("postgresql://%1@%2:%3/%4")
        .arg(role(), QString::fromLatin1(QUrl::toPercentEncoding(socketFolder())),
             QString::number(port_), QString::fromLatin1(QUrl::toPercentEncoding(database)));
}

QString PrivatePostgres::tcpLocation(const QString& database) const {
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3")
        .arg(role(), QString::number(port_),
             QString::fromLatin1(QUrl::toPercentEncoding(database)));
}

bool PrivatePostgres::createDatabase(const QString& name) {
    return runTool(bin_ + QStringLiteral("/createdb"),
                   {QStringLiteral("-h"), socketFolder(), QStringLiteral("-p"),
                    QString::number(port_), QStringLiteral("-U"), role(), name});
}

void PrivatePostgres::stop() {
    if (server_.state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(server_.processId()), SIGINT);
        if (!server_.waitForFinished(10000)) {
            server_.kill();
            server_.waitForFinished();
        }
    }
}

void PrivatePostgres::killHard() {
    if (server_.state() == QProcess::NotRunning)
        return;
    const pid_t postmaster = static_cast<pid_t>(server_.processId());
    // Its children first, while they still name it as their parent.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile status(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold blanks, so fields count from its end.
        const QByteArray stat = status.readAll();
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == postmaster)
            ::kill(pid, SIGKILL);
    }
    ::kill(postmaster, SIGKILL);
    server_.waitForFinished();
    // The dead server's lock file still says "ready": the next start would be taken as ready
    // before it even began its recovery. The server itself would remove it as stale.
    QFile::remove(dir_->path() + QStringLiteral("/data/postmaster.pid"));
}

// Whatever the role asks from this machine is trusted; roles a test makes members of the
// accounts group log in with their passwords; nobody else gets in.
bool PrivatePostgres::initialise(const QString& bin) {
    const QString data = dir_->path() + QStringLiteral("/data");
    if (!runTool(bin + QStringLiteral("/initdb"),
                 {QStringLiteral("-D"), data, QStringLiteral("-U"), role(),
                  QStringLiteral("--auth=trust"), QStringLiteral("--encoding=UTF8"),
                  QStringLiteral("--locale=C"), QStringLiteral("--no-sync"),
                  QStringLiteral("--no-instructions")})) {
        whyNot_ = QStringLiteral("initdb failed: %1").arg(logTail(dir_->filePath("initdb.log")));
        return false;
    }
    QFile hba(data + QStringLiteral("/pg_hba.conf"));
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        whyNot_ = QStringLiteral("cannot write the cluster's pg_hba.conf");
        return false;
    }
    hba.write(QStringLiteral("local all %1 trust\nhost all %1 127.0.0.1/32 trust\n"
                             "local all +%2 scram-sha-256\nhost all +%2 127.0.0.1/32 scram-sha-256\n")
                  .arg(role(), accounts())
                  .toUtf8());
    return true;
}

bool PrivatePostgres::restart() {
    if (!dir_ || bin_.isEmpty())
        return false;
    stop();
    whyNot_.clear();
    return start(bin_);
}

// A port another program took between the probe and the server's bind is tried again. A
// restart tries the port it had first, so that the locations handed out stay valid. The
// cluster lives as long as the test: it never waits for the disk (a clean stop still hands
// every commit to the system, so a restart finds it).
bool PrivatePostgres::start(const QString& bin) {
    const QString data = dir_->path() + QStringLiteral("/data");
    const QString log = dir_->filePath(QStringLiteral("server.log"));
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0 || port_ == 0)
            port_ = freeLoopbackPort();
        server_.setWorkingDirectory(dir_->path());
        server_.setStandardOutputFile(log, QIODevice::Append);
        server_.setStandardErrorFile(log, QIODevice::Append);
        runAsOwner(server_, true);
        server_.start(bin + QStringLiteral("/postgres"),
                      {QStringLiteral("-D"), data, QStringLiteral("-k"), dir_->path(),
                       QStringLiteral("-p"), QString::number(port_), QStringLiteral("-c"),
                       QStringLiteral("listen_addresses=127.0.0.1"), QStringLiteral("-c"),
                       QStringLiteral("fsync=off")});
        for (int i = 0; i < 500 && server_.state() != QProcess::NotRunning; ++i) {
            if (serverReady(data)) {
                return true;
            }
            server_.waitForFinished(20);
        }
        stop();
    }
    whyNot_ = QStringLiteral("the server did not start: %1").arg(logTail(log));
    return false;
}

bool PrivatePostgres::runTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.setWorkingDirectory(dir_->path());
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.setStandardOutputFile(dir_->filePath(QFileInfo(program).fileName() + ".log"));
    runAsOwner(tool, false);
    tool.start(program, arguments);
    return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

// Under root the child takes the cluster owner's identity before it runs anything. The server
// also gets a fast shutdown when the test process dies without ending it; the signal is set
// after the change of user, which would clear it.
void PrivatePostgres::runAsOwner(QProcess& process, bool endWithParent) const {
    const bool switchUser = switchUser_;
    const uid_t uid = uid_;
    const gid_t gid = gid_;
    process.setChildProcessModifier([switchUser, uid, gid, endWithParent] {
        if (switchUser &&
            (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) {
            ::_exit(127);
        }
        if (endWithParent) {
            ::prctl(PR_SET_PDEATHSIG, SIGINT);
        }
    });
}

}  // namespace testing_support
