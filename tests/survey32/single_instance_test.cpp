// A second start of the real program ends at once, silently, while the first keeps running.
#include <gtest/gtest.h>

#include <QProcess>

TEST(SingleInstance, SecondStartEndsSilentlyWithoutAWindow) {
    QProcess first;
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral(SURVEY32_EXE), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // Let the first copy claim its lock before the second one starts.
    QProcess probe;
    bool secondEnded = false;
    for (int attempt = 0; attempt < 50 && !secondEnded; ++attempt) {
        probe.start(QStringLiteral(SURVEY32_EXE), {});
        ASSERT_TRUE(probe.waitForStarted(10000));
        if (probe.waitForFinished(300)) {
            secondEnded = true;
        } else {
            probe.kill();
            probe.waitForFinished();
        }
    }
    EXPECT_TRUE(secondEnded) << "the second copy kept running";
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(probe.readAll().trimmed(), "");
    EXPECT_EQ(first.state(), QProcess::Running) << "the first copy must keep running";
    first.kill();
    first.waitForFinished();
}
