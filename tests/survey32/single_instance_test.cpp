// A second start of the real program ends at once, silently, while the first keeps running.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace {

// The process that holds survey32's instance lock, or 0.
qint64 lockHolder() {
    QFile lock(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
               QStringLiteral("/survey32.instance.lock"));
    if (!lock.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return lock.readLine().trimmed().toLongLong();
}

}  // namespace

TEST(SingleInstance, SecondStartEndsSilentlyWithoutAWindow) {
    QProcess first;
    first.start(QStringLiteral(SURVEY32_EXE), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // The second copy starts only once the first holds the lock.
    QDeadlineTimer deadline(30000);
    while (lockHolder() != first.processId() && !deadline.hasExpired() &&
           first.state() == QProcess::Running) {
        QThread::msleep(50);
    }
    ASSERT_EQ(lockHolder(), first.processId()) << "the first copy never claimed its lock";

    QProcess second;
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(SURVEY32_EXE), {});
    ASSERT_TRUE(second.waitForStarted(10000));
    const bool ended = second.waitForFinished(30000);
    if (!ended) {
        second.kill();
        second.waitForFinished();
    }
    EXPECT_TRUE(ended) << "the second copy kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAll().trimmed(), "");
    EXPECT_EQ(first.state(), QProcess::Running) << "the first copy must keep running";
    first.kill();
    first.waitForFinished();
}
