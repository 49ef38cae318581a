/*
 * Runs a disabled test of this binary as an isolated child, and provides folders that both the
 * test and the child can reach. A folder under /var/tmp is made on first use and holds a copy of
 * the binary and every SharedFolder, because the child runs as another user and sees fresh /tmp
 * and /run. A test asks whyNoOtherWorkstation() first. startOtherWorkstation() then launches the
 * child through unshare and setpriv, and waitForOutput() reads the child's output until a marker
 * appears.
 */
#include "tests/support/other_workstation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

namespace testing_support {

namespace {

// The child runs a copy of this binary from a folder every user can reach: the build tree may
// lie under /tmp (hidden by the child's own /tmp) or under a home folder the other user may not
// enter. Made once per test process and removed when it ends.
class ReachableFolder {
  public:
    // A random 12-character suffix keeps concurrent runs apart, and mode 0755 lets the other user
    // enter the folder and run the copy.
    ReachableFolder()
        : path_(QStringLiteral("/var/tmp/melodrome-workstation-") +
                QUuid::createUuid().toString(QUuid::Id128).left(12)) {
        QDir().mkpath(path_);
        ::chmod(QFile::encodeName(path_).constData(), 0755);
        binary_ = path_ + QStringLiteral("/") +
                  QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QFile::copy(QCoreApplication::applicationFilePath(), binary_);
        ::chmod(QFile::encodeName(binary_).constData(), 0755);
    }
    ~ReachableFolder() { QDir(path_).removeRecursively(); }
    const QString& path() const { return path_; }
    const QString& binary() const { return binary_; }

  private:
    QString path_;
    QString binary_;
};

const ReachableFolder& reachableFolder() {
    // There is one folder per process, removed by static destruction at exit.
    static const ReachableFolder folder;
    return folder;
}

}  // namespace

QString whyNoOtherWorkstation() {
    if (::geteuid() != 0) {
        return QStringLiteral("another user and mount namespace need root");
    }
    for (const char* tool : {"unshare", "setpriv"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            return QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
        }
    }
    return {};
}

SharedFolder::SharedFolder()
    : path_(reachableFolder().path() + QStringLiteral("/shared-") +
            QUuid::createUuid().toString(QUuid::Id128).left(12)) {
    QDir().mkpath(path_);
    ::chmod(QFile::encodeName(path_).constData(), 0777);
}

SharedFolder::~SharedFolder() {
    QDir(path_).removeRecursively();
}

void startOtherWorkstation(QProcess& process, const QString& test, const QProcessEnvironment& env) {
    QProcessEnvironment childEnv = QProcessEnvironment::systemEnvironment();
    childEnv.remove(QStringLiteral("MELODROME_TEST_ROOT"));  // a sandbox of its own, in its /tmp
    for (const QString& key : env.keys()) {
        childEnv.insert(key, env.value(key));
    }
    // Set after env's variables, so a caller cannot override it; the script creates this folder
    // inside the child's fresh /tmp.
    childEnv.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp/other-workstation"));
    process.setProcessEnvironment(childEnv);
    // --propagation private keeps the tmpfs mounts out of the host. The "sh" after the script
    // becomes $0, so the binary and the gtest flags become "$@" for setpriv to exec.
    const QString script = QStringLiteral(
        "mount -t tmpfs tmpfs /tmp && mount -t tmpfs tmpfs /run && "
        "mkdir -m 1777 \"$TMPDIR\" && "
        "exec setpriv --reuid=%1 --regid=%2 --clear-groups \"$@\"")
                               .arg(kOtherUid)
                               .arg(kOtherGid);
    process.start(QStringLiteral("unshare"),
                  {QStringLiteral("--mount"), QStringLiteral("--propagation"),
                   QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                   QStringLiteral("sh"), reachableFolder().binary(),
                   QStringLiteral("--gtest_filter=") + test,
                   QStringLiteral("--gtest_also_run_disabled_tests")});
}

bool waitForOutput(QProcess& process, const QByteArray& marker, int timeoutMs) {
    QByteArray seen;
    QElapsedTimer waited;
    waited.start();
    while (!seen.contains(marker)) {
        // Time left is recomputed on each pass, so the whole call stays within timeoutMs: with
        // 60000 and 59000 ms gone, 1000 remain. Output accumulates across reads, so a marker split
        // between two reads is still found.
        const int left = timeoutMs - static_cast<int>(waited.elapsed());
        if (left <= 0 || !process.waitForReadyRead(left)) {
            return false;
        }
        seen += process.readAllStandardOutput();
    }
    return true;
}

}  // namespace testing_support
