#include "tests/support/other_workstation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

namespace testing_support {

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
    : path_(QCoreApplication::applicationDirPath() + QStringLiteral("/shared-") +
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
    childEnv.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp/other-workstation"));
    process.setProcessEnvironment(childEnv);
    const QString script = QStringLiteral(
        "mount -t tmpfs tmpfs /tmp && mount -t tmpfs tmpfs /run && "
        "mkdir -m 1777 \"$TMPDIR\" && "
        "exec setpriv --reuid=%1 --regid=%2 --clear-groups \"$@\"")
                               .arg(kOtherUid)
                               .arg(kOtherGid);
    process.start(QStringLiteral("unshare"),
                  {QStringLiteral("--mount"), QStringLiteral("--propagation"),
                   QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                   QStringLiteral("sh"), QCoreApplication::applicationFilePath(),
                   QStringLiteral("--gtest_filter=") + test,
                   QStringLiteral("--gtest_also_run_disabled_tests")});
}

bool waitForOutput(QProcess& process, const QByteArray& marker, int timeoutMs) {
    QByteArray seen;
    QElapsedTimer waited;
    waited.start();
    while (!seen.contains(marker)) {
        const int left = timeoutMs - static_cast<int>(waited.elapsed());
        if (left <= 0 || !process.waitForReadyRead(left)) {
            return false;
        }
        seen += process.readAllStandardOutput();
    }
    return true;
}

}  // namespace testing_support
