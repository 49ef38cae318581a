/*
 * Checks that Currency holds an amount as a 64-bit count of ten-thousandths, so 0.3 is 3000 and
 * decimal sums are exact. It also checks that text and binary floating input round to four
 * decimals, and that the range ends and bad input raise the runtime's error numbers.
 */
#include <gtest/gtest.h>

#include "platform/runtime/conversions.h"
#include "tests/platform/runtime/runtime_test_support.h"

using namespace platform;
using runtime_test::errorOf;
using runtime_test::LocaleScope;

TEST(Currency, SumsOfDecimalAmountsAreExact) {
    const LocaleScope locale("en_US");
    EXPECT_EQ(CCur("0.1") + CCur("0.2"), CCur("0.3"));
    EXPECT_EQ((CCur("0.1") + CCur("0.2")).scaled, 3000);
    // The double 0.1 + 0.2 is slightly above 0.3, yet rounding to four decimals still gives 3000.
    EXPECT_EQ(CCur(0.1 + 0.2).scaled, 3000);
    EXPECT_EQ(CCur(2.345).scaled, 23450);
    EXPECT_EQ(CCur(1.1f).scaled, 11000);
    EXPECT_EQ(CStr(CCur("19.99") - CCur("0.01")), "19.98");
}

// Ties at the fifth decimal go to the even last digit: 1.00005 gives 10000 and 1.00015 gives
// 10002, while 1.000051 is past the tie and gives 10001.
TEST(Currency, TheFifthDecimalRoundsHalfToEven) {
    const LocaleScope locale("en_US");
    const struct {
        const char* text;
        std::int64_t scaled;
    } cases[] = {
        {"1.00005", 10000},   {"1.00015", 10002}, {"1.000051", 10001},   {"-1.00005", -10000},
        {"-1.00015", -10002}, {"0.00005", 0},     {"1.23456789", 12346}, {"1e-5", 0},
        {"12", 120000},       {"&H10", 160000},   {"1,000.5", 10005000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CCur(c.text).scaled, c.scaled) << c.text;
    }
}

TEST(Currency, RangeEndsAtTheLimitsOf64Bits) {
    const LocaleScope locale("en_US");
    EXPECT_EQ(CCur("922337203685477.5807").scaled, INT64_MAX);
    EXPECT_EQ(CCur("-922337203685477.5808").scaled, INT64_MIN);
    EXPECT_EQ(errorOf([] { CCur("922337203685477.5808"); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CCur(1e20); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CCur("abc"); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CCur(Variant::null()); }), err::InvalidUseOfNull);
    // INT64_MAX is 922337203685477.5807 units, so adding 1 to the whole part overflows.
    EXPECT_EQ(errorOf([] { CCur("922337203685477") + CCur("1"); }), err::Overflow);
}
