/*
 * Tests that Timer gives seconds since midnight and that Now agrees with it. The whole part of
 * Now's serial must be today's day serial, and its fraction times 86400 must lie between the Timer
 * readings taken on either side.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <cmath>

#include "platform/runtime/date_value.h"

TEST(Clock, TimerCountsSecondsSinceMidnightAndAgreesWithNow) {
    const float before = platform::Timer();
    const platform::Date now = platform::Now();
    const float after = platform::Timer();
    ASSERT_GE(before, 0.0f);
    ASSERT_LT(after, 86400.0f);
    if (after < before) {
        GTEST_SKIP() << "the clock passed midnight during the test";
    }
    const QDate today = QDate::currentDate();
    EXPECT_EQ(std::trunc(now.serial),
              *platform::daySerial(today.year(), today.month(), today.day()));
    const double secondsOfDay = (now.serial - std::trunc(now.serial)) * 86400.0;
    // Now keeps whole seconds; Timer keeps fractions.
    EXPECT_GE(secondsOfDay, std::floor(before) - 0.5);
    EXPECT_LE(secondsOfDay, after + 0.5);
}
