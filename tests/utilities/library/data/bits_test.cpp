/*
 * Tests the bit helpers: testing, setting and clearing a bit in 32- and 16-bit values, error 6 for
 * bit 31 with the value left unchanged, byte swapping read back as a signed 16-bit number, hex
 * text padded or cut to a length, and random integers that stay inside their inclusive bounds.
 */
#include <gtest/gtest.h>

#include "tests/platform/runtime/runtime_test_support.h"
#include "utilities/library/data/bits.h"

using platform::vbFalse;
using platform::vbTrue;
using runtime_test::errorOf;

TEST(Bits, TestSetAndClear) {
    EXPECT_EQ(utilities::blnBitSet(5, 0), vbTrue);
    EXPECT_EQ(utilities::blnBitSet(5, 1), vbFalse);
    EXPECT_EQ(utilities::blnBitSet(-1, 30), vbTrue);
    EXPECT_EQ(utilities::blnBitSet(-1, -1), vbFalse);  // 2^-1 rounds to no bit

    std::int32_t lng = 0;
    utilities::SetBitLong(vbTrue, lng, 30);
    // Bit 30 is 2^30, which is 0x40000000.
    EXPECT_EQ(lng, 0x40000000);
    utilities::SetBitLong(vbFalse, lng, 30);
    EXPECT_EQ(lng, 0);
    // A negative bit number changes nothing and raises no error.
    utilities::SetBitLong(vbTrue, lng, -3);
    EXPECT_EQ(lng, 0);

    std::int16_t i = 0;
    utilities::SetBitInt(vbTrue, i, 15);
    // Bit 15 is the sign bit of a 16-bit value, so setting it in 0 gives -32768.
    EXPECT_EQ(i, -32768);
    utilities::SetBitInt(vbTrue, i, 0);
    // -32768 with bit 0 set is -32768 + 1 = -32767.
    EXPECT_EQ(i, -32767);
    utilities::SetBitInt(vbFalse, i, 15);
    EXPECT_EQ(i, 1);
    utilities::SetBitInt(vbTrue, i, 20);  // beyond the low word: no change
    EXPECT_EQ(i, 1);
    std::int16_t negative = -1;
    utilities::SetBitInt(vbFalse, negative, 3);
    // -1 has every bit set; clearing bit 3 (value 8) gives -1 - 8 = -9.
    EXPECT_EQ(negative, -9);
}

TEST(Bits, BitThirtyOneOverflows) {
    std::int32_t lng = 7;
    std::int16_t i = 7;
    EXPECT_EQ(errorOf([] { utilities::blnBitSet(-1, 31); }), 6);
    EXPECT_EQ(errorOf([&] { utilities::SetBitLong(vbTrue, lng, 31); }), 6);
    // For the 16-bit form, bit 20 is silently ignored while bit 32 raises error 6 like bit 31.
    EXPECT_EQ(errorOf([&] { utilities::SetBitInt(vbTrue, i, 32); }), 6);
    EXPECT_EQ(lng, 7);
    EXPECT_EQ(i, 7);
}

TEST(Bits, SwapBytesReadsTheResultAsSigned16Bits) {
    // 0x1280 swaps to 0x8012, which is 32786; read as a signed 16-bit number that is 32786 - 65536
    // = -32750.
    EXPECT_EQ(utilities::lngSwapBytes(0x1280), -32750);
    EXPECT_EQ(utilities::lngSwapBytes(0x00FF), -256);
    // Only the low 16 bits of -256 (0xFF00) are swapped, giving 0x00FF.
    EXPECT_EQ(utilities::lngSwapBytes(-256), 0x00FF);
    EXPECT_EQ(utilities::lngSwapBytes(0x0102), 0x0201);
}

TEST(Bits, HexPad) {
    struct Case {
        std::int32_t value;
        std::int16_t len;
        const char* text;
    };
    const Case cases[] = {
        {255, 4, "00FF"}, {-1, 4, "FFFF"}, {-1, 10, "00FFFFFFFF"},          {0x1234ABCD, 2, "CD"},
        {0, 0, ""},       {10, 1, "A"},    {-2147483647 - 1, 8, "80000000"}};
    for (const Case& c : cases) {
        EXPECT_EQ(utilities::strHexPad(c.value, c.len), c.text) << c.value << " " << c.len;
    }
    // A negative length raises error 5.
    EXPECT_EQ(errorOf([] { utilities::strHexPad(1, -1); }), 5);
}

TEST(Bits, RandomNumbersStayInTheirRange) {
    bool sawLow = false;
    bool sawHigh = false;
    // 2000 draws make it all but certain that both ends of 1 to 6 appear, which shows the upper
    // bound is inclusive.
    for (int n = 0; n < 2000; ++n) {
        const std::int16_t r = utilities::intRandom(1, 6);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 6);
        sawLow = sawLow || r == 1;
        sawHigh = sawHigh || r == 6;
        const std::int16_t wide = utilities::intRandom(-32768, 32767);
        (void)wide;  // the full range must not overflow
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // Equal bounds leave only one possible value.
    EXPECT_EQ(utilities::intRandom(9, 9), 9);
}
