#include <gtest/gtest.h>

#include <QTimer>

#include "tests/support/scripted_ui_host.h"
#include "utilities/library/data/pause.h"

namespace {

// A clock that moves on by `step` seconds at every reading and starts again at midnight.
struct SteppingClock {
    float now;
    float step;
    int readings = 0;
    float operator()() {
        const float t = now;
        now += step;
        if (now >= 86400.0f) {
            now -= 86400.0f;
        }
        ++readings;
        return t;
    }
};

}  // namespace

TEST(Pause, LastsItsLengthOnTheClock) {
    SteppingClock clock{1000.0f, 0.125f};
    utilities::Pause(1.0f, std::ref(clock));
    // One reading for the start, then passes until the clock has moved on by a second.
    EXPECT_EQ(clock.readings, 1 + 8);
}

TEST(Pause, AcrossMidnightLastsItsFullLength) {
    SteppingClock clock{86399.5f, 0.125f};
    utilities::Pause(1.0f, std::ref(clock));
    EXPECT_EQ(clock.readings, 1 + 8);
    EXPECT_FLOAT_EQ(clock.now, 0.625f);  // half a second into the new day, plus the last step
}

TEST(Pause, ZeroNegativeOrNoLengthReturnsAtOnce) {
    for (const float seconds : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SteppingClock clock{500.0f, 0.125f};
        utilities::Pause(seconds, std::ref(clock));
        EXPECT_LE(clock.readings, 2);
    }
}

TEST(Pause, LetsPendingEventsRun) {
    testing_support::ScriptedUiHost ui;
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    utilities::Pause(0.05f);
    EXPECT_TRUE(ran);
}
