/*
 * Tests the byte-buffer helpers. Integers are stored low byte first and read back, including the
 * most negative 32-bit value. Lengths and emptiness are checked, and texts are read byte by byte
 * as ANSI characters. PutString and StringToBytes pad the caller's own QString with NULs when they
 * pad the bytes. FillBytes sets bytes up to the first one outside the buffer and then raises error
 * 9. A final table checks every reader and writer with positions or lengths outside the buffer:
 * each must raise error 9 or 5 and leave the buffer as it was.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/runtime/runtime_test_support.h"
#include "utilities/library/data/byte_buffers.h"

using runtime_test::errorOf;
using utilities::ByteBuffer;

TEST(ByteBuffers, NumbersAreStoredLowByteFirstAndReadBack) {
    ByteBuffer buffer(6, 0xAA);
    utilities::PutLong(1, buffer, 0);
    // 1 is stored as 01 00 00 00; the two bytes after it keep their 0xAA fill.
    EXPECT_EQ(buffer, (ByteBuffer{1, 0, 0, 0, 0xAA, 0xAA}));
    EXPECT_EQ(utilities::lngGetLong(buffer, 0), 1);
    utilities::PutInt(-2, buffer, 4);
    // -2 is 0xFFFE, so 0xFE comes first.
    EXPECT_EQ(buffer[4], 0xFE);
    EXPECT_EQ(buffer[5], 0xFF);
    EXPECT_EQ(utilities::intGetInt(buffer, 4), -2);
    // At offset 2 the long covers bytes 2 to 5 and overwrites the int written at 4.
    utilities::PutLong(-2147483647 - 1, buffer, 2);
    EXPECT_EQ(utilities::lngGetLong(buffer, 2), -2147483647 - 1);
}

TEST(ByteBuffers, ArrayLengthAndEmptiness) {
    EXPECT_EQ(utilities::lngArrayLen(ByteBuffer(3)), 3);
    // lngArrayLen accepts vectors of other element types too.
    EXPECT_EQ(utilities::lngArrayLen(std::vector<QString>{}), 0);
    EXPECT_EQ(utilities::blnArrayEmpty(ByteBuffer{}), platform::vbTrue);
    EXPECT_EQ(utilities::blnArrayEmpty(ByteBuffer(1)), platform::vbFalse);
}

TEST(ByteBuffers, TextsAreReadAsAnsiBytes) {
    const ByteBuffer buffer{3, 'A', 'B', 'C', 0, 0xE9, 0x80};
    // The first byte, 3, is the length of the text that follows it.
    EXPECT_EQ(utilities::strGetPString(buffer, 0), "ABC");
    EXPECT_EQ(utilities::strGetString(buffer, 1, 3), "ABC");
    // With no length and vbTrue, reading stops before the first NUL: bytes 1 to 3.
    EXPECT_EQ(utilities::strGetString(buffer, 1, std::nullopt, platform::vbTrue), "ABC");
    EXPECT_EQ(utilities::strGetString(buffer, 4),
              QString(QChar(0)) + QChar(0xE9) + QChar(0x20AC));  // to the end, NUL kept
    // A zero length at a position inside the buffer gives an empty text, not an error.
    EXPECT_EQ(utilities::strGetString(buffer, 4, 0), "");
    // Each of the 7 bytes becomes one character, NUL included.
    EXPECT_EQ(utilities::strFromBytes(buffer).size(), 7);
    EXPECT_EQ(utilities::strBufferHead(buffer, 2),
              "\x03"
              "A");
    // By these expectations byte 0xE9 reads as U+00E9 and byte 0x80 as U+20AC.
    EXPECT_EQ(utilities::strBufferTail(buffer, 2), QString(QChar(0xE9)) + QChar(0x20AC));
    EXPECT_EQ(utilities::strBufferHead(buffer, 0), "");
    EXPECT_EQ(utilities::strBufferTail(ByteBuffer{}, 0), "");
    // A length byte of 0 gives an empty text.
    EXPECT_EQ(utilities::strGetPString(ByteBuffer{0}, 0), "");
}

TEST(ByteBuffers, PutStringExtendsTheCallersTextWithNuls) {
    ByteBuffer buffer(6, 0xAA);
    QString text = QStringLiteral("ab");
    // The text "ab" is shorter than the length 4, so two NULs are written after it and the same
    // NULs are appended to the caller's text.
    utilities::PutString(text, buffer, 1, 4);
    EXPECT_EQ(buffer, (ByteBuffer{0xAA, 'a', 'b', 0, 0, 0xAA}));
    EXPECT_EQ(text, QString("ab") + QChar(0) + QChar(0));

    QString cut = QStringLiteral("xyz");
    // A text longer than the length is cut only in the buffer; the caller's text keeps all three
    // characters.
    utilities::PutString(cut, buffer, 0, 1);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(cut, "xyz");

    QString foreign = QString(QChar(0x4E2D)) + QChar(0xE9);  // no ANSI form: "?"
    // With no length, one byte is written per character of the text.
    utilities::PutString(foreign, buffer, 4);
    EXPECT_EQ(buffer[4], '?');
    EXPECT_EQ(buffer[5], 0xE9);
}

TEST(ByteBuffers, StringToBytesFillsAnEmptyBufferOrTheBuffersLength) {
    ByteBuffer empty;
    QString abc = QStringLiteral("abc");
    // An empty buffer is sized to the text.
    utilities::StringToBytes(empty, abc);
    EXPECT_EQ(empty, (ByteBuffer{'a', 'b', 'c'}));

    ByteBuffer four(4, 0xAA);
    QString two = QStringLiteral("hi");
    utilities::StringToBytes(four, two);
    EXPECT_EQ(four, (ByteBuffer{'h', 'i', 0, 0}));
    EXPECT_EQ(two, QString("hi") + QChar(0) + QChar(0));

    ByteBuffer one(1);
    QString longer = QStringLiteral("long");
    // A text longer than the buffer is cut to the buffer's length and left whole in the caller's
    // variable.
    utilities::StringToBytes(one, longer);
    EXPECT_EQ(one, ByteBuffer{'l'});
    EXPECT_EQ(longer, "long");

    // A character outside the BMP is one code point: one byte, the rest NUL.
    ByteBuffer three(3, 0xAA);
    QString wide = QString::fromUtf8("\xF0\x9F\x8E\xB5");
    utilities::StringToBytes(three, wide);
    EXPECT_EQ(three, (ByteBuffer{'?', 0, 0}));
}

TEST(ByteBuffers, FillBytesSetsTheBytesBeforeTheFirstOneOutside) {
    ByteBuffer buffer(4);
    // Start 2 with count 5 sets bytes 2 and 3 and then raises error 9 at byte 4, so this write is
    // partial, unlike the writers in the table below.
    EXPECT_EQ(errorOf([&] { utilities::FillBytes(buffer, 7, 2, 5); }), 9);
    EXPECT_EQ(buffer, (ByteBuffer{0, 0, 7, 7}));
    // A negative start raises error 9 before any byte is set.
    EXPECT_EQ(errorOf([&] { utilities::FillBytes(buffer, 1, -1, 2); }), 9);
    EXPECT_EQ(buffer, (ByteBuffer{0, 0, 7, 7}));
    // A count of 0 or below sets nothing and raises no error.
    utilities::FillBytes(buffer, 9, 0, 0);
    utilities::FillBytes(buffer, 9, 10, -3);  // nothing to set
    EXPECT_EQ(buffer, (ByteBuffer{0, 0, 7, 7}));
}

namespace {
// size is the length of the buffer the case starts with, call is what runs on it, and error is the
// error number it must raise.
struct BoundsCase {
    const char* name;
    std::size_t size;
    std::function<void(ByteBuffer&)> call;
    std::int32_t error;
};
}  // namespace

TEST(ByteBuffers, EveryReaderAndWriterRefusesBytesOutsideTheBuffer) {
    using namespace utilities;
    QString text = QStringLiteral("ab");
    // Positions outside the buffer give 9 and negative lengths give 5; where both apply, as in
    // "PutString past the end, negative len", the position is checked first. Offset 2147483647
    // plus four bytes goes past the 32-bit range and must still give 9.
    const BoundsCase cases[] = {
        {"PutInt in empty", 0, [](ByteBuffer& b) { PutInt(1, b, 0); }, 9},
        {"PutInt one byte left", 1, [](ByteBuffer& b) { PutInt(1, b, 0); }, 9},
        {"PutInt negative", 4, [](ByteBuffer& b) { PutInt(1, b, -1); }, 9},
        {"PutLong at 1 of 4", 4, [](ByteBuffer& b) { PutLong(1, b, 1); }, 9},
        {"PutLong far past", 4, [](ByteBuffer& b) { PutLong(1, b, 2147483647); }, 9},
        {"intGetInt last byte", 2, [](ByteBuffer& b) { intGetInt(b, 1); }, 9},
        {"lngGetLong at end", 4, [](ByteBuffer& b) { lngGetLong(b, 4); }, 9},
        {"lngGetLong negative", 8, [](ByteBuffer& b) { lngGetLong(b, -2147483647 - 1); }, 9},
        {"strGetString at end", 2, [](ByteBuffer& b) { strGetString(b, 2, 0); }, 9},
        {"strGetString empty", 0, [](ByteBuffer& b) { strGetString(b, 0); }, 9},
        {"strGetString long", 2, [](ByteBuffer& b) { strGetString(b, 1, 2); }, 9},
        {"strGetString huge", 2, [](ByteBuffer& b) { strGetString(b, 1, 2147483647); }, 9},
        {"strGetString negative len", 2, [](ByteBuffer& b) { strGetString(b, 0, -1); }, 5},
        {"strGetString past the end, to the end", 2, [](ByteBuffer& b) { strGetString(b, 5); }, 9},
        {"PutString past the end, negative len", 2,
         [&](ByteBuffer& b) { PutString(text, b, 3, -1); }, 9},
        {"strGetString no NUL", 2,
         [](ByteBuffer& b) { strGetString(b, 0, std::nullopt, platform::vbTrue); }, 5},
        {"strGetPString past", 2,
         [](ByteBuffer& b) {
             // The length byte claims 2 text bytes, but only 1 follows it; this write to the
             // buffer is why strGetPString cases are left out of the unchanged check.
             b[0] = 2;
             strGetPString(b, 0);
         },
         9},
        {"strGetPString at end", 1, [](ByteBuffer& b) { strGetPString(b, 1); }, 9},
        {"PutString past", 2, [&](ByteBuffer& b) { PutString(text, b, 1); }, 9},
        {"PutString negative", 2, [&](ByteBuffer& b) { PutString(text, b, 0, -1); }, 5},
        {"PutString into empty", 0, [&](ByteBuffer& b) { PutString(text, b, 0, 0); }, 9},
        {"head too long", 1, [](ByteBuffer& b) { strBufferHead(b, 2); }, 9},
        {"tail too long", 0, [](ByteBuffer& b) { strBufferTail(b, 1); }, 9},
        {"head negative", 1, [](ByteBuffer& b) { strBufferHead(b, -1); }, 5},
        {"tail negative", 1, [](ByteBuffer& b) { strBufferTail(b, -1); }, 5},
    };
    for (const BoundsCase& c : cases) {
        // The fill is 0x41, not zero, so a stray write of NULs would show as a change.
        ByteBuffer buffer(c.size, 0x41);
        const ByteBuffer before = buffer;
        EXPECT_EQ(errorOf([&] { c.call(buffer); }), c.error) << c.name;
        // rfind at position 0 tests whether the name starts with "strGetPString".
        if (std::string(c.name).rfind("strGetPString", 0) != 0) {
            EXPECT_EQ(buffer, before) << c.name << " changed the buffer";
        }
    }
    // text is shared by reference among the PutString cases, so any padding from a refused write
    // would show here.
    EXPECT_EQ(text, "ab");  // a refused write leaves the caller's text alone
}
