#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QWidget>

#include "platform/ui/single_instance.h"

// The lock is per program and per user and lives as long as the process: a second process of
// the same program is refused while the first runs, and gets it once the first has ended.
TEST(SingleInstance, ASecondProcessIsRefusedWhileTheFirstHoldsTheLock) {
    if (qEnvironmentVariableIsSet("SINGLE_INSTANCE_CHILD")) {
        GTEST_SKIP() << "child run";
    }
    ASSERT_TRUE(platform::ui::claimSingleInstance("probe"));
    EXPECT_TRUE(platform::ui::claimSingleInstance("probe")) << "the holder asking again";

    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("SINGLE_INSTANCE_CHILD", "1");
    child.setProcessEnvironment(env);
    child.start(
        QCoreApplication::applicationFilePath(),
        {"--gtest_filter=SingleInstanceChild.*ClaimIsRefused", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}

TEST(SingleInstanceChild, DISABLED_ClaimIsRefused) {
    // Runs in the child started above, with the parent holding "probe".
    EXPECT_FALSE(platform::ui::claimSingleInstance("probe"));
    EXPECT_TRUE(platform::ui::claimSingleInstance("other"));
}

// A second start brings the running copy's window to the front, even from the task bar.
TEST(SingleInstance, ASecondStartBringsTheRunningWindowToTheFront) {
    if (qEnvironmentVariableIsSet("SINGLE_INSTANCE_CHILD")) {
        GTEST_SKIP() << "child run";
    }
    ASSERT_TRUE(platform::ui::claimSingleInstance("front"));
    QWidget window;
    window.setWindowTitle("front");
    window.show();
    window.showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.isMinimized());

    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("SINGLE_INSTANCE_CHILD", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=SingleInstanceChild.*Front*", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();

    QDeadlineTimer deadline(10000);
    while (window.isMinimized() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_FALSE(window.isMinimized()) << "the second start did not bring the window back";
    EXPECT_TRUE(window.isVisible());
}

TEST(SingleInstanceChild, DISABLED_SecondStartOfFront) {
    EXPECT_FALSE(platform::ui::claimSingleInstance("front"));
}
