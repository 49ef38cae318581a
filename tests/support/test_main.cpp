// Every test binary starts here: before anything else runs, the user's home, configuration,
// data and runtime folders point into a fresh temporary folder, the settings store and the
// drive table with them, and Qt runs on the offscreen platform. No test can reach the real
// home folder, settings, printers or display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/settings/settings_store.h"
#include "tests/support/sandbox.h"

int main(int argc, char** argv) {
    // A child process started by a test shares its parent's sandbox.
    const QString inherited = qEnvironmentVariable("MELODROME_TEST_ROOT");
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/melodrome-test-XXXXXX"));
    if (inherited.isEmpty() && !root.isValid()) {
        return 2;
    }
    testing_support::enterSandbox(inherited.isEmpty() ? root.path() : inherited);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    return RUN_ALL_TESTS();
}
