#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>

#include "platform/ui/msgbox.h"
#include "platform/ui/pointer.h"
#include "platform/ui/twips.h"
#include "tests/support/scripted_ui_host.h"

using namespace platform::ui;

TEST(MsgBox, PassesPromptStyleAndTitleThroughTheHostAndReturnsItsAnswer) {
    testing_support::ScriptedUiHost ui;
    ui.answerBox(vbNo);
    EXPECT_EQ(MsgBox("Really?\rSure", vbYesNo + vbQuestion, "Caption"), vbNo);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, "Really?\rSure");
    EXPECT_EQ(ui.boxes()[0].style, 36);
    EXPECT_EQ(ui.boxes()[0].title, "Caption");
}

TEST(AppPointerGuard, PutsThePreviousPointerBackOnEveryPath) {
    testing_support::ScriptedUiHost ui;
    setAppPointer(vbArrow);
    try {
        AppPointerGuard busy;
        EXPECT_EQ(appPointer(), vbHourglass);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(appPointer(), vbArrow);
}

TEST(Twips, TheScreenHasFifteenTwipsAPixelAtNinetySixDpi) {
    // The offscreen platform reports 96 DPI.
    EXPECT_DOUBLE_EQ(twipsPerPixelX(), 15.0);
    EXPECT_DOUBLE_EQ(twipsPerPixelY(), 15.0);
}

// A layout grows with the program's font, each axis by itself, and converts back to its twips.
TEST(Twips, LayoutFollowsTheProgramsFont) {
    const QFont original = QGuiApplication::font();
    const auto layoutAt = [](int pixelSize, bool wideLetters) {
        QFont font = QGuiApplication::font();
        font.setPixelSize(pixelSize);
        font.setLetterSpacing(QFont::PercentageSpacing, wideLetters ? 150 : 100);
        QGuiApplication::setFont(font);
        return QSize(twipsToPixelsX(4830), twipsToPixelsY(1620));
    };
    const QSize small = layoutAt(12, false);
    const QSize large = layoutAt(24, false);
    const QSize spaced = layoutAt(12, true);
    EXPECT_NEAR(large.width(), 2 * small.width(), 2);
    EXPECT_NEAR(large.height(), 2 * small.height(), 2);
    EXPECT_GT(spaced.width(), small.width() * 5 / 4) << "wider letters, wider windows";
    EXPECT_EQ(spaced.height(), small.height()) << "the same line height";
    EXPECT_NEAR(pixelsToTwipsX(twipsToPixelsX(4830)), 4830, 15);
    EXPECT_NEAR(pixelsToTwipsY(twipsToPixelsY(1620)), 1620, 15);
    QGuiApplication::setFont(original);
}
