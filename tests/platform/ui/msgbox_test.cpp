/*
 * Tests for the message box, the busy pointer and twip conversions, each run against a scripted UI
 * host or the offscreen platform. The layout test changes the application-wide font and sets the
 * original back at its end, so later tests see the font they started with.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include "platform/ui/msgbox.h"
#include "platform/ui/pointer.h"
#include "platform/ui/twips.h"
#include "tests/support/scripted_ui_host.h"

using namespace platform::ui;

TEST(MsgBox, PassesPromptStyleAndTitleThroughTheHostAndReturnsItsAnswer) {
    testing_support::ScriptedUiHost ui;
    // The scripted answer is what MsgBox must return; the host also records each box it was asked
    // to show.
    ui.answerBox(vbNo);
    EXPECT_EQ(MsgBox("Really?\rSure", vbYesNo + vbQuestion, "Caption"), vbNo);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, "Really?\rSure");
    // The two style flags arrive as their sum, unchanged.
    EXPECT_EQ(ui.boxes()[0].style, 36);
    EXPECT_EQ(ui.boxes()[0].title, "Caption");
}

TEST(AppPointerGuard, PutsThePreviousPointerBackOnEveryPath) {
    testing_support::ScriptedUiHost ui;
    setAppPointer(vbArrow);
    try {
        AppPointerGuard busy;
        EXPECT_EQ(appPointer(), vbHourglass);
        // Leaving the guard's scope by an exception must still restore the pointer it found.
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

// Windows grow with the program's font: down with its line height, across with its letters
// while a screen of the layouts' 640 pixels still fits this one (the offscreen screen is 800
// pixels wide), and never less across than down.
TEST(Twips, LayoutFollowsTheProgramsFont) {
    const QFont original = QGuiApplication::font();
    const auto useFont = [&original](int pixelSize, int letterSpacing) {
        QFont font = original;
        font.setPixelSize(pixelSize);
        font.setLetterSpacing(QFont::PercentageSpacing, letterSpacing);
        QGuiApplication::setFont(font);
        // Each call sets the global font and measures the same layout size, so the sizes differ
        // only by the font.
        return QSize(twipsToPixelsX(4830), twipsToPixelsY(1620));
    };
    const QSize small = useFont(8, 100);
    const QSize larger = useFont(12, 100);
    // Going from an 8 to a 12 pixel font is a factor of 1.5, which both directions must follow to
    // within 0.1.
    EXPECT_NEAR(double(larger.width()) / small.width(), 1.5, 0.1);
    EXPECT_NEAR(double(larger.height()) / small.height(), 1.5, 0.1);
    EXPECT_NEAR(pixelsToTwipsX(twipsToPixelsX(4830)), 4830, 15);
    EXPECT_NEAR(pixelsToTwipsY(twipsToPixelsY(1620)), 1620, 15);

    const QSize spaced = useFont(8, 130);
    EXPECT_GT(spaced.width(), small.width() * 6 / 5) << "wider letters, wider windows";
    EXPECT_EQ(spaced.height(), small.height()) << "the same line height";

    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    useFont(10, 300);
    // 9600 twips is 640 pixels at 15 a pixel; the tripled letter spacing would carry it past the
    // screen, so the width stops at the screen's available width.
    EXPECT_NEAR(twipsToPixelsX(9600), screenWidth, 1) << "as wide as the screen allows";
    useFont(40, 100);
    EXPECT_NEAR(twipsToPixelsX(9600), twipsToPixelsY(9600), 1) << "the line's growth at least";
    QGuiApplication::setFont(original);
}
