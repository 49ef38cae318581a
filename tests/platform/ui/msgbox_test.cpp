#include <gtest/gtest.h>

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

TEST(Twips, FifteenTwipsAPixelAtNinetySixDpi) {
    // The offscreen platform reports 96 DPI.
    EXPECT_EQ(twipsToPixelsX(5520), 368);
    EXPECT_EQ(pixelsToTwipsY(114), 1710);
}
