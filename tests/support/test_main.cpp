// Every test binary starts here: before anything else runs, the user's home, configuration,
// data and runtime folders point into a fresh temporary folder, the settings store and the
// drive table with them, and Qt runs on the offscreen platform. No test can reach the real
// home folder, settings, printers or display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>

#include "platform/settings/settings_store.h"
#include "tests/support/sandbox.h"

int main(int argc, char** argv) {
    // A child process started by a test (or a death test) shares its parent's sandbox and
    // makes no folder of its own: it may end without running any destructor.
    QString root = qEnvironmentVariable("MELODROME_TEST_ROOT");
    std::optional<QTemporaryDir> owned;
    if (root.isEmpty()) {
        owned.emplace(QDir::tempPath() + QStringLiteral("/melodrome-test-XXXXXX"));
        if (!owned->isValid()) {
            return 2;
        }
        root = owned->path();
    }
    testing_support::enterSandbox(root);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    return RUN_ALL_TESTS();
}
