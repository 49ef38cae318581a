/*
 * Checks Str, which puts a space where a minus sign would go, and formatFixed, with its rounding
 * and the locale's decimal mark. It also checks Hex, which writes the two's complement in the
 * width of the argument's type.
 */
#include "platform/runtime/number_text.h"

#include <gtest/gtest.h>

#include "tests/platform/runtime/runtime_test_support.h"

using namespace platform;
using runtime_test::errorOf;
using runtime_test::LocaleScope;

TEST(NumberText, StrLeavesRoomForTheSign) {
    const LocaleScope locale("de_DE");  // Str ignores the locale
    EXPECT_EQ(Str(5), " 5");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(-3), "-3");
    EXPECT_EQ(Str(std::int16_t{3}), " 3");
    EXPECT_EQ(Str(2.5), " 2.5");
    EXPECT_EQ(Str(-0.25), "-0.25");
    EXPECT_EQ(Str(Currency::fromScaled(15000)), " 1.5");
    EXPECT_EQ(Str("2,5"), " 2.5");
    EXPECT_EQ(errorOf([] { Str(Variant::null()); }), err::InvalidUseOfNull);
}

TEST(NumberText, FormatFixedRoundsTheDecimalFormHalfAwayFromZero) {
    const LocaleScope locale("en_US");
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {2.345, 2, "2.35"}, {2.5, 0, "3"},       {-2.5, 0, "-3"},     {0.125, 2, "0.13"},
        {1.005, 2, "1.01"}, {9.995, 2, "10.00"}, {-0.001, 2, "0.00"}, {1234.5, -1, "1235"},
        {0, 2, "0.00"},     {1e-20, 2, "0.00"},  {0.5, 0, "1"},       {123456.789, 1, "123456.8"},
    };
    // 1.005 and 9.995 lie just below their halves as doubles, yet 1.01 and 10.00 are expected, so
    // rounding works on the decimal form; -0.001 rounds to 0.00 without a sign.
    for (const auto& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    }
    const LocaleScope german("de_DE");
    EXPECT_EQ(formatFixed(2.345, 2), "2,35");
}

TEST(NumberText, HexWritesTwosComplementOfTheType) {
    EXPECT_EQ(Hex(255), "FF");
    EXPECT_EQ(Hex(std::int16_t{-1}), "FFFF");
    // A Long of -1 gives eight hex digits, against four for the Integer -1.
    EXPECT_EQ(Hex(-1), "FFFFFFFF");
    EXPECT_EQ(Hex(2.5), "2");
    EXPECT_EQ(errorOf([] { Hex(Variant::null()); }), err::InvalidUseOfNull);
}
