/*
 * Tests the text checks: doubling of quotes and ampersands, the key filters that refuse the double
 * quote and the apostrophe, and the search for forbidden characters. A ScriptedUiHost in each test
 * records the message boxes and beeps, so their prompt, style and caption can be compared, and it
 * supplies the queued answers to any box.
 */
#include <gtest/gtest.h>

#include "platform/runtime/app.h"
#include "platform/ui/msgbox.h"
#include "tests/support/scripted_ui_host.h"
#include "utilities/library/data/text_checks.h"

using platform::vbFalse;
using platform::vbTrue;

TEST(QuoteAndAmpersandDoubling, Table) {
    struct Case {
        QString text, quotes, ampersands;
    };
    // strCheckQuote doubles only the double quote and strCheckAmpersand only &. The last case
    // carries a NUL and a character above Latin-1, showing neither routine stops at the NUL or
    // drops the wide character.
    const Case cases[] = {
        {"", "", ""},
        {"plain", "plain", "plain"},
        {"say \"hi", "say \"\"hi", "say \"hi"},
        {"ends\"", "ends\"\"", "ends\""},
        {"\"\"", "\"\"\"\"", "\"\""},
        {"R&D", "R&D", "R&&D"},
        {"&&", "&&", "&&&&"},
        {QString::fromLatin1("a\0\"b", 4) + QChar(0x4E2D),
         QString::fromLatin1("a\0\"\"b", 5) + QChar(0x4E2D),
         QString::fromLatin1("a\0\"b", 4) + QChar(0x4E2D)},
    };
    testing_support::ScriptedUiHost ui;
    for (const Case& c : cases) {
        EXPECT_EQ(utilities::strCheckQuote(c.text), c.quotes);
        EXPECT_EQ(utilities::strCheckAmpersand(c.text), c.ampersands);
    }
}

TEST(KeyFilters, PassEveryKeyButTheDoubleQuoteAndTheApostrophe) {
    testing_support::ScriptedUiHost ui;
    // The range starts at -1 and runs past 255, so negative and non-byte codes also come back
    // unchanged. 34 and 39 are the double quote and the apostrophe.
    for (int key = -1; key < 300; ++key) {
        if (key == 34 || key == 39) {
            continue;
        }
        const auto k = static_cast<std::int16_t>(key);
        ASSERT_EQ(utilities::intCheckQuotes(k, "T"), k);
        ASSERT_EQ(utilities::intFilterAscii(k), k);
    }
    EXPECT_EQ(ui.beeps(), 0);
}

TEST(KeyFilters, CheckQuotesRefusesQuotesWithABeepAndABoxCaptionedByTheCaller) {
    testing_support::ScriptedUiHost ui;
    // One queued answer for each refused key, since intCheckQuotes shows a box for each.
    ui.answerBox(platform::ui::vbOK);
    ui.answerBox(platform::ui::vbOK);
    EXPECT_EQ(utilities::intCheckQuotes(34, "Name"), 0);
    EXPECT_EQ(utilities::intCheckQuotes(39, "Name"), 0);
    ASSERT_EQ(ui.boxes().size(), 2u);
    for (const auto& box : ui.boxes()) {
        EXPECT_EQ(box.prompt, "Error: The string cannot contain quotes!");
        // 48 is the exclamation-mark style, and the caption is whatever the caller passed.
        EXPECT_EQ(box.style, 48);
        EXPECT_EQ(box.title, "Name");
    }
    EXPECT_EQ(ui.beeps(), 2);
}

TEST(KeyFilters, FilterAsciiRefusesQuotesWithABeepOnly) {
    testing_support::ScriptedUiHost ui;
    EXPECT_EQ(utilities::intFilterAscii(34), 0);
    EXPECT_EQ(utilities::intFilterAscii(39), 0);
    // Unlike intCheckQuotes, no box is shown, so no answer needs queuing; only the beep tells the
    // user.
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(ui.beeps(), 2);
}

TEST(CheckInvalid, Table) {
    struct Case {
        const char* name;
        QString text, invalid;
        platform::Boolean result;
    };
    // An empty forbidden list or empty text passes. The NUL and e-acute cases show the search
    // matches characters exactly, beyond ASCII.
    const Case cases[] = {
        {"empty list", "a*b", "", vbTrue},
        {"empty text", "", "*?", vbTrue},
        {"none found", "file.txt", "*?|<>", vbTrue},
        {"one found", "file?.txt", "*?|", vbFalse},
        {"NUL forbidden", QString::fromLatin1("a\0b", 3), QString(QChar(0)), vbFalse},
        {"non-Latin", QString("x") + QChar(0x00E9), QString(QChar(0x00E9)), vbFalse},
    };
    testing_support::ScriptedUiHost ui;
    for (const Case& c : cases) {
        // With the last argument vbFalse nothing is shown even when a forbidden character is
        // found, as the checks after the loop confirm.
        EXPECT_EQ(utilities::blnCheckInvalid(c.text, c.invalid, vbFalse), c.result) << c.name;
    }
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(ui.beeps(), 0);
}

TEST(CheckInvalid, NamesTheFirstForbiddenCharacterOfTheListInABox) {
    // The executable name is overridden to show the caption does not come from it, and it is reset
    // at the end so later tests see the default.
    platform::setExeNameOverride("Utilities");
    testing_support::ScriptedUiHost ui;
    ui.answerBox(platform::ui::vbOK);
    // "|" occurs first in the text, but "?" comes first in the list.
    EXPECT_EQ(utilities::blnCheckInvalid("a|b?c", "*?|", vbTrue), vbFalse);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, "An invalid \"?\" character was found!");
    EXPECT_EQ(ui.boxes()[0].style, 48);
    EXPECT_EQ(ui.boxes()[0].title, "Melodrome Utilities") << "the title, not the executable";
    EXPECT_EQ(ui.beeps(), 1);
    platform::setExeNameOverride({});
}
