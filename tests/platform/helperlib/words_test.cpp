/*
 * Checks the word helpers. RShiftDWord must be a logical right shift of a 32-bit value. LoWord
 * must keep the low 16 bits sign-extended and be usable in constant expressions. GetRefPtr must
 * give the address of an array's first element.
 */
#include <gtest/gtest.h>

#include "platform/helperlib/helperlib.h"
#include "tests/platform/runtime/runtime_test_support.h"

using platform::helperlib::LoWord;
using platform::helperlib::RShiftDWord;

TEST(HelperLibWords, RShiftDWordShiftsInZeros) {
    struct Case {
        std::int32_t value;
        std::int16_t count;
        std::int32_t result;
    };
    // 13 >> 1 gives 6. For -1, zeros come in from the left: one step gives 0x7FFFFFFF and 31 steps
    // give 1. Counts of 32 and above give 0 instead of the undefined plain C++ shift. The minimum
    // value shifted by 4 gives 0x08000000.
    const Case cases[] = {
        {0x0D, 1, 0x06},
        {-1, 1, 0x7FFFFFFF},
        {-1, 31, 1},
        {-1, 32, 0},
        {-1, 1000, 0},
        {12345, 0, 12345},
        {-2147483647 - 1, 4, 0x08000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RShiftDWord(c.value, c.count), c.result) << c.value << " >> " << c.count;
    }
    // A negative count raises runtime error 5.
    EXPECT_EQ(runtime_test::errorOf([] { RShiftDWord(1, -1); }), 5);
}

TEST(HelperLibWords, LoWordKeepsTheLow16BitsWithTheirSign) {
    static_assert(LoWord(0x12345678) == 0x5678);
    // Bit 15 becomes the sign, so 0x8000 reads as -32768.
    static_assert(LoWord(0x8000) == -32768);
    static_assert(LoWord(-1) == -1);
    static_assert(LoWord(0x10000) == 0);
}

TEST(HelperLibWords, GetRefPtrIsTheAddress) {
    std::int32_t table[16] = {};
    EXPECT_EQ(platform::helperlib::GetRefPtr(table), reinterpret_cast<std::uintptr_t>(&table[0]));
}
