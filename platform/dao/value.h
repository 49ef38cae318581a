#pragma once
// Field values travel as QVariant; the two engine types that QVariant lacks are carried as the
// small structs below (Currency scaled by 10,000; Date as a day number from 30 December 1899).
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace platform::dao {

struct Currency {
    std::int64_t scaled = 0;
    friend bool operator==(const Currency&, const Currency&) = default;
};

struct DateValue {
    double days = 0;
    friend bool operator==(const DateValue&, const DateValue&) = default;
};

// A value as text: numbers in plain form, Currency with up to four decimals, dates as
// yyyy-MM-dd[ hh:mm:ss], truth values as True/False, Null as empty text.
QString valueToText(const QVariant& value);

}  // namespace platform::dao

Q_DECLARE_METATYPE(platform::dao::Currency)
Q_DECLARE_METATYPE(platform::dao::DateValue)
