#pragma once
// Recognising a date, a time, or both, in text as a person or another program wrote it: the
// platform's IsDate and CDate. Our own recogniser rather than the locale's date parser, which
// accepts only the locale's exact format and is far too slow for an import of millions of lines.
//
// Accepted: day, month and year separated by "/", "-", "." or blanks, in the locale's order
// (day/month/year, month/day/year or year/month/day) or as ISO yyyy-mm-dd; when the locale's
// order gives no valid date but exchanging day and month does, the exchanged reading. Month
// names and abbreviations in English and in the locale's language ("25 Dec 1996",
// "December 25, 1996"). Day and month alone take the current year; month and year alone the
// first of the month. Years of one or two digits: 0 to 29 are 2000 to 2029, 30 to 99 are 1930
// to 1999. An optional time hh:mm or hh:mm:ss, or hh with AM or PM, before or after the date;
// a time alone is that time on day 0.
#include <QStringView>
#include <optional>

#include "platform/runtime/locale_info.h"

namespace platform {

// The date value (days since 30 December 1899, the fraction the time of day), or nothing.
std::optional<double> parseDate(QStringView text, const LocaleInfo& locale);
inline std::optional<double> parseDate(QStringView text) {
    return parseDate(text, currentLocaleInfo());
}

}  // namespace platform
