/*
 * Tests of strHexDump: each line holds 16 bytes, or 8 when narrow, as hex pairs with an extra
 * space after the eighth in wide lines, then three spaces and the bytes as characters, and ends in
 * CR LF. A last partial line is padded with spaces before its characters and has no line end.
 * strHexDumpText dumps a string's stored UTF-16 bytes, and strHexDumpAnsi its ANSI bytes.
 */
#include <gtest/gtest.h>

#include "utilities/library/data/hex_dump.h"

using platform::vbFalse;
using utilities::ByteBuffer;

namespace {
ByteBuffer lettersFromA(int count) {
    ByteBuffer b;
    for (int i = 0; i < count; ++i) {
        b.push_back(static_cast<std::uint8_t>('A' + i));
    }
    return b;
}
}  // namespace

TEST(HexDump, SixteenBytesWideMakeOneLineEndingInCrLf) {
    EXPECT_EQ(utilities::strHexDump(lettersFromA(16)),
              "41 42 43 44 45 46 47 48  49 4A 4B 4C 4D 4E 4F 50   ABCDEFGHIJKLMNOP\r\n");
}

TEST(HexDump, TheSeventeenthByteGoesOnAPaddedLastLineWithoutLineEnd) {
    const QString dump = utilities::strHexDump(lettersFromA(17));
    const QString first = "41 42 43 44 45 46 47 48  49 4A 4B 4C 4D 4E 4F 50   ABCDEFGHIJKLMNOP\r\n";
    ASSERT_TRUE(dump.startsWith(first));
    const QString last = dump.mid(first.size());
    EXPECT_EQ(last, "51" + QString(51, ' ') + "Q");
    EXPECT_EQ(last.indexOf('Q') + 1, 54);  // its text column starts at character 54
}

TEST(HexDump, NarrowLinesHoldEightBytes) {
    EXPECT_EQ(utilities::strHexDump(lettersFromA(8), vbFalse),
              "41 42 43 44 45 46 47 48   ABCDEFGH\r\n");
    // Narrow: 8 bytes fill a line, and the ninth's characters start at column 27, as on the full
    // line.
    EXPECT_EQ(utilities::strHexDump(lettersFromA(9), vbFalse),
              "41 42 43 44 45 46 47 48   ABCDEFGH\r\n49" + QString(24, ' ') + "I");
}

// Bytes below 0x20 and from 0x7F up show as dots, while 0x20 shows as a space.
TEST(HexDump, UnprintableBytesShowAsDots) {
    EXPECT_EQ(utilities::strHexDump(ByteBuffer{0x00, 0x1F, 0x20, 0x7E, 0x7F, 0xFF}),
              "00 1F 20 7E 7F FF" + QString(36, ' ') + ".. ~..");
}

TEST(HexDump, EmptyAndShortBuffers) {
    EXPECT_EQ(utilities::strHexDump(ByteBuffer{}), "");
    EXPECT_EQ(utilities::strHexDump(ByteBuffer{0x41}), "41" + QString(51, ' ') + "A");
    EXPECT_EQ(utilities::strHexDump(ByteBuffer{0x41}, vbFalse), "41" + QString(24, ' ') + "A");
}

// The euro sign U+20AC is stored as AC 20 after A's 41 00 and shows as a dot and a space; its ANSI
// byte is 0x80, and a character with no ANSI form becomes '?', 0x3F.
TEST(HexDump, TextsDumpTheirStoredOrAnsiBytes) {
    const QString text = QString("A") + QChar(0x20AC);
    EXPECT_EQ(utilities::strHexDumpText(text), "41 00 AC 20" + QString(42, ' ') + "A.. ");
    EXPECT_EQ(utilities::strHexDumpAnsi(text), "41 80" + QString(48, ' ') + "A.");
    EXPECT_EQ(utilities::strHexDumpAnsi(QString(QChar(0x4E2D)), vbFalse),
              "3F" + QString(24, ' ') + "?");
}
