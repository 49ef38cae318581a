#pragma once
// The platform's date: a day number counted from 30 December 1899, the fraction being the time
// of day. Before that day the number is negative but its fraction still counts forwards from
// midnight: -1.25 is 29 December 1899, 06:00.
#include <compare>
#include <optional>

namespace platform {

struct Date {
    double serial = 0.0;

    friend constexpr auto operator<=>(Date, Date) = default;
};

// The range the platform accepts: 1 January 100 to 31 December 9999, 23:59:59.
inline constexpr double kMinDateSerial = -657434.0;
inline constexpr double kMaxDateSerial = 2958465.99999;
constexpr bool isValidDateSerial(double serial) {
    return serial >= kMinDateSerial && serial < 2958466.0;
}

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// Days since 30 December 1899 of a calendar date; nothing when the date does not exist or lies
// outside the years 100 to 9999.
std::optional<int> daySerial(int year, int month, int day);
bool isValidCalendarDate(int year, int month, int day);

// Joins a day number and a time of day (seconds since midnight) into one date value.
double dateTimeSerial(int days, int secondsOfDay);

// The calendar date and time of a date value, the time rounded to the nearest second.
DateParts splitDate(double serial);

}  // namespace platform
