/*
 * Tests the text helpers: fixed-width padding and cutting, backward substring search,
 * single-character replacement in place, splitting text into bytes and packing it back, and word
 * wrapping. errorOf runs a call and gives the runtime error number it raised, so each bad argument
 * can be checked against its number.
 */
#include <gtest/gtest.h>

#include "tests/platform/runtime/runtime_test_support.h"
#include "utilities/library/data/text_utilities.h"

using platform::vbFalse;
using runtime_test::errorOf;

TEST(TextUtilities, Padding) {
    struct Case {
        QString text;
        std::int16_t width;
        bool left;
        QString padded;
    };
    // A text longer than the width is cut to the width. Left alignment keeps the left part and
    // right alignment keeps the right part, so abcdef at width 3 gives abc or def.
    const Case cases[] = {
        {"abc", 5, true, "abc  "},   {"abc", 5, false, "  abc"}, {"abcdef", 3, true, "abc"},
        {"abcdef", 3, false, "def"}, {"abc", 0, true, ""},       {"", 2, false, "  "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utilities::strPadText(c.text, c.width, platform::toBoolean(c.left)), c.padded);
    }
    EXPECT_EQ(utilities::strPadText("abc", 5), "abc  ");
    // Numbers pad the same way but right-aligned by default: 42 in 5 gives three blanks and 42.
    // 12345 in 3 keeps the last three digits, 345.
    EXPECT_EQ(utilities::strPadNumber(42, 5), "   42");
    EXPECT_EQ(utilities::strPadNumber(-42, 5, platform::vbTrue), "-42  ");
    EXPECT_EQ(utilities::strPadNumber(12345, 3), "345");
    // A negative width raises error 5 rather than giving an empty text.
    EXPECT_EQ(errorOf([] { utilities::strPadText("a", -1); }), 5);
}

TEST(TextUtilities, FindBack) {
    struct Case {
        std::int16_t start;
        QString text;
        QString find;
        std::int16_t compare;
        std::int16_t position;
    };
    const QString path = QStringLiteral("C:\\DATA.DIR\\Z_Vorn.mdb");
    // Positions are 1-based and 0 means not found. In the 22-character path the last dot is at 19,
    // and starting at 18 finds the dot at 8. Compare 0 is case-sensitive, so VORN misses Vorn;
    // compare 1 ignores case and finds it at 15.
    const Case cases[] = {
        {static_cast<std::int16_t>(path.size()), path, ".", 0, 19},  // the extension's dot
        {18, path, ".", 0, 8},
        {22, path, "VORN", 0, 0},
        {22, path, "VORN", 1, 15},
        {100, "abcabc", "abc", 0, 4},  // a start past the end searches from the end
        {3, "abcabc", "abc", 0, 1},
        {0, "abc", "a", 0, 0},
        {-5, "abc", "a", 0, 0},
        {5, "abc", "", 0, 5},
        {3, QString("a") + QChar(0) + QChar(0x4E2D), QString(QChar(0)), 0, 2},
    };
    // A match counts only if it begins at or before start: from 3 in abcabc, the abc at 4 is
    // skipped and 1 is found. An empty find returns start itself, 5, even past the end of abc.
    for (const Case& c : cases) {
        EXPECT_EQ(utilities::intFindBack(c.start, c.text, c.find, c.compare), c.position)
            << c.text.toStdString() << " / " << c.find.toStdString();
    }
    // A compare mode of 2 raises error 5, and a null find raises error 94.
    EXPECT_EQ(errorOf([] { utilities::intFindBack(3, "abc", "a", 2); }), 5);
    EXPECT_EQ(errorOf([] { utilities::intFindBack(3, "abc", platform::Variant::null(), 0); }), 94);
}

TEST(TextUtilities, SetCharReplacesOneCharacterInsideTheText) {
    QString text = QStringLiteral("abc");
    // Only the first character of the replacement is used, at a 1-based position inside the text:
    // YZ at 3 puts just Y there.
    utilities::SetChar(text, "X", 1);
    utilities::SetChar(text, "YZ", 3);
    EXPECT_EQ(text, "XbY");
    utilities::SetChar(text, "", 2);
    EXPECT_EQ(text, "XbY");
    // Position 0, a position past the end, and any position in an empty text all raise error 5 and
    // leave the text as it was.
    EXPECT_EQ(errorOf([&] { utilities::SetChar(text, "Q", 0); }), 5);
    EXPECT_EQ(errorOf([&] { utilities::SetChar(text, "Q", 4); }), 5);
    QString empty;
    EXPECT_EQ(errorOf([&] { utilities::SetChar(empty, "Q", 1); }), 5);
    EXPECT_EQ(text, "XbY");
}

TEST(TextUtilities, StoredBytesAndAnsiBytes) {
    // strAnsiToUni splits each character into its low byte and then its high byte, one character
    // per byte. The euro sign 0x20AC gives 0xAC and then 0x20, a blank.
    EXPECT_EQ(utilities::strAnsiToUni("AB"), QString("A") + QChar(0) + "B" + QChar(0));
    EXPECT_EQ(utilities::strAnsiToUni(QString(QChar(0x20AC))), QString(QChar(0xAC)) + " ");
    // strUniToAnsi packs each pair back as low then high byte, so A and B become 0x4241. A
    // trailing odd character is converted on its own: C stays C and the euro sign becomes 0x80.
    EXPECT_EQ(utilities::strUniToAnsi("AB"), QString(QChar(0x4241)));
    EXPECT_EQ(utilities::strUniToAnsi("ABC"), QString(QChar(0x4241)) + "C");
    EXPECT_EQ(utilities::strUniToAnsi(QString(QChar(0x20AC))), QString(QChar(0x80)));
    EXPECT_EQ(utilities::strUniToAnsi(""), "");
    // Round trip: stored bytes read as ANSI, packed back.
    const QString text = QString("x") + QChar(0xE9) + QChar(0);
    EXPECT_EQ(utilities::strUniToAnsi(utilities::strAnsiToUni(text)), text);
}

TEST(TextUtilities, WrapTextBreaksAtBlanksAndEndsEveryLine) {
    const QString end = "\r\n   ";
    // Width 9 fits one two (7 characters) but not one two three. Every line, the last included,
    // ends with CR LF and three blanks.
    EXPECT_EQ(utilities::lngWrapText("one two three four", 9), "one two" + end + "three" + end + "four" + end);
    // A word longer than the width is kept whole on a line of its own.
    EXPECT_EQ(utilities::lngWrapText("unbreakableword x", 5), "unbreakableword" + end + "x" + end);
    EXPECT_EQ(utilities::lngWrapText("", 10), "");
    EXPECT_THROW(utilities::lngWrapText("a", 0), platform::RuntimeError);
}
