#include "utilities/library/data/pause.h"

#include "platform/runtime/date_value.h"
#include "platform/runtime/error.h"
#include "platform/ui/events.h"
#include "utilities/errors/show_error.h"

namespace utilities {

namespace {
constexpr float kSecondsPerDay = 86400.0f;
}

void Pause(float sngSeconds) {
    Pause(sngSeconds, platform::Timer);
}

void Pause(float sngSeconds, const std::function<float()>& secondsSinceMidnight) {
    try {
        if (!(sngSeconds > 0.0f)) {  // also a NaN, which no clock would ever reach
            return;
        }
        const float start = secondsSinceMidnight();
        float end = start + sngSeconds;
        bool shifted = false;
        for (;;) {
            const float now = secondsSinceMidnight();
            // The clock restarts at midnight: move the end back a day, once, so a pause across
            // midnight still lasts its full length.
            if (!shifted && now < start) {
                end -= kSecondsPerDay;
                shifted = true;
            }
            if (now >= end) {
                return;
            }
            platform::ui::DoEvents();
        }
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("Pause"),
                  QStringLiteral("Unable to Pause!"), {});
    }
}

}  // namespace utilities
