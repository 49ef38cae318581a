/*
 * Converts between calendar dates and the platform's day numbers counted from 30 December 1899.
 * daysFromCivil and civilFromDays map Gregorian dates to and from days since 1 January 1970, and
 * kEpoch shifts that count onto the platform's origin. daySerial validates first and then
 * subtracts kEpoch. splitDate goes the other way: it rounds the time of day to whole seconds
 * before handing the day to civilFromDays. Both dateTimeSerial and splitDate keep the fraction
 * counting forwards from midnight, even for negative days.
 */
#include "platform/runtime/date_value.h"

#include <cmath>

namespace platform {

namespace {

// Proleptic Gregorian calendar in whole days from 1 January 1970 (the civil-days algorithm):
// branch-free arithmetic, no tables, no allocation; the date parser calls it per value.
constexpr long daysFromCivil(int y, int m, int d) {
    // Counting years from March puts 29 February at the end of the year, so the day-of-year
    // formula below needs no leap-year case.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Example: daySerial(1900, 1, 1) is 2, because 30 and 31 December 1899 are days 0 and 1.
constexpr long kEpoch = daysFromCivil(1899, 12, 30);

void civilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int daysInMonth(int y, int m) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

}  // namespace

// The month is checked before daysInMonth runs, so its table is indexed only for months 1 to 12.
bool isValidCalendarDate(int year, int month, int day) {
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

std::optional<int> daySerial(int year, int month, int day) {
    if (!isValidCalendarDate(year, month, day)) {
        return std::nullopt;
    }
    return static_cast<int>(daysFromCivil(year, month, day) - kEpoch);
}

double dateTimeSerial(int days, int secondsOfDay) {
    const double fraction = secondsOfDay / 86400.0;
    // Example: days -1 with 21600 seconds gives -1.25, which is 29 December 1899, 06:00.
    return days < 0 ? days - fraction : days + fraction;
}

DateParts splitDate(double serial) {
    double whole = std::trunc(serial);
    long seconds = std::lround(std::fabs(serial - whole) * 86400.0);
    if (seconds >= 86400) {  // rounds up to the next midnight, which is forwards in time
        whole += 1;
        seconds -= 86400;
    }
    DateParts parts;
    civilFromDays(static_cast<long>(whole) + kEpoch, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    return parts;
}

}  // namespace platform
