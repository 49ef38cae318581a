/*
 * Checks that fromAnsi and toAnsi map between bytes and text by Windows-1252, one character per
 * byte, and that toAnsi writes ? for a character with no byte. It also checks that isValidUtf8
 * rejects cut, overlong, surrogate and out-of-range sequences, and that decodeText reads valid
 * bytes as UTF-8 and anything else as Windows-1252.
 */
#include "platform/runtime/text_encoding.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(TextEncoding, EveryByteSurvivesTheRoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const QString text = fromAnsi(all);
    // A size of 256 shows that each byte became one character; the exact round trip also needs the
    // undefined positions mapped, as the next test checks.
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(toAnsi(text), all);
}

TEST(TextEncoding, Windows1252SpecialsAndUndefinedPositions) {
    EXPECT_EQ(fromAnsi("\x80"), QStringLiteral("\u20AC"));
    EXPECT_EQ(fromAnsi("\x93q\x94"), QStringLiteral("\u201Cq\u201D"));
    EXPECT_EQ(fromAnsi("\x9F"), QStringLiteral("\u0178"));
    EXPECT_EQ(fromAnsi("\x81\x8D\x8F\x90\x9D"), QStringLiteral("\u0081\u008D\u008F\u0090\u009D"));
    EXPECT_EQ(fromAnsi("Caf\xE9"), QStringLiteral("Café"));
    EXPECT_EQ(toAnsi(QStringLiteral("\u20ACuro")), QByteArray("\x80uro"));
}

TEST(TextEncoding, UnmappableCharactersBecomeOneQuestionMarkEach) {
    EXPECT_EQ(toAnsi(QStringLiteral("A\u0100B")), QByteArray("A?B"));
    EXPECT_EQ(toAnsi(QStringLiteral("\u0080")), QByteArray("?"));  // the byte 80 is the euro sign
    // The emoji is two UTF-16 units in the QString, yet it yields a single question mark.
    EXPECT_EQ(toAnsi(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
}

TEST(TextEncoding, Utf8ValidityIsStrict) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"Caf\xC3\xA9", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xEF\xBF\xBF", true},
        {"Caf\xE9", false},           // Windows-1252
        {"\xC3", false},              // cut sequence
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\x80", false},              // stray continuation
        {"\xE2\x82x", false},         // bad continuation
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidUtf8(QByteArray(c.bytes)), c.valid) << c.bytes;
    }
}

TEST(TextEncoding, DecodeTextPrefersUtf8AndFallsBackToWindows1252) {
    EXPECT_EQ(decodeText("Caf\xC3\xA9"), QStringLiteral("Café"));
    EXPECT_EQ(decodeText("Caf\xE9 \x93q\x94"), QStringLiteral("Café \u201Cq\u201D"));
    // A leading byte order mark is dropped, and empty input gives a null QString.
    EXPECT_EQ(decodeText("\xEF\xBB\xBFName"), QStringLiteral("Name"));
    EXPECT_EQ(decodeText(""), QString());
}
