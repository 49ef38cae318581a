/*
 * Runs a WindowCheck on a window while it is shown and active, and then saves a picture of it if
 * asked. It also bundles the keyboard, naming and clipping checks that window tests pass in as a
 * WindowCheck. checkModal is shaped as a scripted host's modal handler: it checks the dialog and
 * then hands back Rejected as the dialog's result.
 */
#include "tests/support/window_cases.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QPixmap>

#include "tests/support/keyboard_checks.h"
#include "tests/support/layout_checks.h"
#include "tests/support/widget_walk.h"

namespace testing_support {

namespace {

// With MELODROME_WINDOW_SHOTS set to a folder, each window checked is also saved there as a
// picture, named after the test and the scale of the run, for a person to look at.
void saveShot(QWidget& window) {
    // For example, the test EveryCaptionIsTheGivenText/Page3FileData run with QT_SCALE_FACTOR=2 is
    // saved as EveryCaptionIsTheGivenText-Page3FileData-scale2.png. A scale factor takes
    // precedence over a DPI setting.
    const QString folder = qEnvironmentVariable("MELODROME_WINDOW_SHOTS");
    if (folder.isEmpty()) {
        return;
    }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromLatin1(test->name()).replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    const QString dpi = qEnvironmentVariable("QT_FONT_DPI");
    name += !scale.isEmpty() ? QStringLiteral("-scale") + scale
                             : (!dpi.isEmpty() ? QStringLiteral("-dpi") + dpi : QString());
    QDir().mkpath(folder);
    window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

void checkShown(QWidget& window, const WindowCheck& check) {
    // The check and the shot run only once the window is active. Otherwise the test fails with the
    // window's description, and no check runs.
    if (showActive(&window)) {
        check(window);
        saveShot(window);
    } else {
        ADD_FAILURE() << describe(&window).toStdString() << " never became active";
    }
}

int checkModal(QDialog& dialog, const WindowCheck& check) {
    checkShown(dialog, check);
    return QDialog::Rejected;
}

void expectKeyboardAndNames(QWidget& window, const QStringList& allowedClashes) {
    EXPECT_EQ(unnamedControls(&window), QStringList());
    const QList<QWidget*> stops = expectedTabStops(&window);
    // When the window has no tab stops, the ASSERT ends only this function, not the calling test.
    // The tab round below needs a first stop to start from.
    ASSERT_FALSE(stops.isEmpty());
    // The lists are compared as described names, so a mismatch prints readable widget names rather
    // than pointers.
    EXPECT_EQ(describe(tabRound(&window, stops.first(), static_cast<int>(stops.size()) + 1)),
              describe(stops));
    EXPECT_EQ(accessKeyProblems(&window, allowedClashes), QStringList());
}

void expectNothingClipped(QWidget& window) {
    EXPECT_EQ(clippingProblems(&window), QStringList());
}

}  // namespace testing_support
