#include "tests/support/window_cases.h"

#include <gtest/gtest.h>

#include <QDialog>

#include "tests/support/keyboard_checks.h"
#include "tests/support/layout_checks.h"
#include "tests/support/widget_walk.h"

namespace testing_support {

void checkShown(QWidget& window, const WindowCheck& check) {
    if (showActive(&window)) {
        check(window);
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
    ASSERT_FALSE(stops.isEmpty());
    EXPECT_EQ(describe(tabRound(&window, stops.first(), static_cast<int>(stops.size()) + 1)),
              describe(stops));
    EXPECT_EQ(accessKeyProblems(&window, allowedClashes), QStringList());
}

void expectNothingClipped(QWidget& window) {
    EXPECT_EQ(clippingProblems(&window), QStringList());
}

}  // namespace testing_support
