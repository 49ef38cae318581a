/*
 * Checks that parseDate turns text into a serial (whole days plus a fraction for the time) under
 * the day, month and year order of the locale in force. It also checks that CStr writes a Date in
 * the locale's short form, which parseDate reads back. Each case sets its locale with LocaleScope
 * and compares against serials built by serialOf.
 */
#include "platform/runtime/date_parse.h"

#include <gtest/gtest.h>

#include <QDate>

#include "platform/runtime/conversions.h"
#include "tests/platform/runtime/runtime_test_support.h"

using namespace platform;
using runtime_test::LocaleScope;
using runtime_test::serialOf;

namespace {

struct DateCase {
    const char* locale;
    const char* text;
    double expected;  // -1e9 when the text is no date
};

// Marks a case that must yield no date; no case in these tables expects this value as a serial.
constexpr double kNoDate = -1e9;

// Runs each case under its own locale, labelled with locale and text; an ASSERT failure returns
// from this helper, so the later cases of the same list are skipped.
void checkDates(std::initializer_list<DateCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.text + "\"");
        const LocaleScope locale(c.locale);
        const auto serial = parseDate(QString::fromUtf8(c.text));
        if (c.expected == kNoDate) {
            EXPECT_EQ(serial, std::nullopt);
        } else {
            ASSERT_NE(serial, std::nullopt);
            // The 1e-9 tolerance allows for rounding in the fraction but still tells apart times
            // one second (1/86400 of a day) apart.
            EXPECT_NEAR(*serial, c.expected, 1e-9);
        }
    }
}

const double kChristmas96 = serialOf(1996, 12, 25);

}  // namespace

TEST(DateParse, DayMonthYearWithEverySeparator) {
    checkDates({
        {"en_GB", "25/12/1996", kChristmas96},
        {"en_GB", "25-12-1996", kChristmas96},
        {"en_GB", "25.12.1996", kChristmas96},
        {"en_GB", "25 12 1996", kChristmas96},
        {"en_GB", " 25 / 12 / 1996 ", kChristmas96},
        {"en_GB", "05/04/1996", serialOf(1996, 4, 5)},
        {"de_DE", "25.12.1996", kChristmas96},
        {"de_DE", "5.4.96", serialOf(1996, 4, 5)},
    });
}

TEST(DateParse, MonthDayYearAndYearMonthDayLocales) {
    checkDates({
        {"en_US", "12/25/1996", kChristmas96},
        {"en_US", "05/04/1996", serialOf(1996, 5, 4)},
        {"en_US", "12-25-96", kChristmas96},
        {"sv_SE", "1996-12-25", kChristmas96},
        {"sv_SE", "96-12-25", kChristmas96},
        {"ja_JP", "1996/12/25", kChristmas96},
    });
}

TEST(DateParse, IsoFormInEveryLocale) {
    checkDates({
        {"en_GB", "1996-12-25", kChristmas96},
        {"en_US", "1996-12-25", kChristmas96},
        {"de_DE", "1996-12-25", kChristmas96},
        {"en_GB", "1996/12/25", kChristmas96},
    });
}

// Where the locale's order gives an impossible month, as 25 in en_GB's 12/25/1996, the cases
// expect day and month read the other way round.
TEST(DateParse, ImpossibleLocaleOrderIsReadWithDayAndMonthExchanged) {
    checkDates({
        {"en_GB", "12/25/1996", kChristmas96},
        {"en_US", "25/12/1996", kChristmas96},
        {"de_DE", "12.25.1996", kChristmas96},
        {"en_GB", "99/12/31", serialOf(1999, 12, 31)},  // year first as a last resort
    });
}

TEST(DateParse, MonthNamesInEnglishAndTheLocalesLanguage) {
    checkDates({
        {"en_GB", "25 December 1996", kChristmas96},
        {"en_GB", "25 Dec 1996", kChristmas96},
        {"en_GB", "25-dec-96", kChristmas96},
        {"en_GB", "December 25, 1996", kChristmas96},
        {"en_GB", "DEC 25 1996", kChristmas96},
        {"en_GB", "1996 Dec 25", kChristmas96},
        {"en_GB", "Sept 5 1996", serialOf(1996, 9, 5)},
        {"en_GB", "Dec 1996", serialOf(1996, 12, 1)},
        {"de_DE", "25. Dezember 1996", kChristmas96},
        {"de_DE", "25. Dez. 1996", kChristmas96},
        {"de_DE", "1. März 1996", serialOf(1996, 3, 1)},
        {"de_DE", "25 Dec 1996", kChristmas96},
        {"fr_FR", "25 décembre 1996", kChristmas96},
        {"en_GB", "25 Decembre 1996", kNoDate},
    });
}

// Two-digit years 00 to 29 land in the 2000s and 30 to 99 in the 1900s: 96 is 1996, 29 is 2029, 30
// is 1930 and 5 is 2005.
TEST(DateParse, TwoDigitYearsPivotAt30) {
    checkDates({
        {"en_GB", "25/12/96", kChristmas96},
        {"en_GB", "25/12/29", serialOf(2029, 12, 25)},
        {"en_GB", "25/12/30", serialOf(1930, 12, 25)},
        {"en_GB", "1/1/00", serialOf(2000, 1, 1)},
        {"en_GB", "1/1/5", serialOf(2005, 1, 1)},
        {"en_GB", "1/1/0099", kNoDate},  // four digits mean the year 99, before the range
    });
}

// Besides impossible calendar dates, text with a doubled, leading or trailing separator, extra
// numbers or letters, eight digits run together, or a five-digit year must give no date.
TEST(DateParse, InvalidDatesAreNoDates) {
    checkDates({
        {"en_GB", "31/02/1999", kNoDate},
        {"en_GB", "29/02/1997", kNoDate},
        {"en_GB", "29/02/1900", kNoDate},
        {"en_GB", "29/02/1996", serialOf(1996, 2, 29)},
        {"en_GB", "29/02/2000", serialOf(2000, 2, 29)},
        {"en_GB", "25/13/1996", kNoDate},
        {"en_GB", "32/12/1996", kNoDate},
        {"en_GB", "", kNoDate},
        {"en_GB", "abc", kNoDate},
        {"en_GB", "12", kNoDate},
        {"en_GB", "25121996", kNoDate},
        {"en_GB", "25//12/1996", kNoDate},
        {"en_GB", "/25/12/1996", kNoDate},
        {"en_GB", "25/12/1996/", kNoDate},
        {"en_GB", "25/12/1996x", kNoDate},
        {"en_GB", "25/12/1996 11", kNoDate},
        {"en_GB", "1/2/3/4", kNoDate},
        {"en_GB", "1,5", kNoDate},
        {"en_GB", "Dec Jan 1996", kNoDate},
        {"en_GB", "31/12/10000", kNoDate},
    });
}

// A time alone is a fraction of day 0: 13:45 is 13.75 hours, 13.75 / 24 of a day. Hours past 23,
// minutes past 59, an hour above 12 with PM, and AM/PM without a time are rejected.
TEST(DateParse, TimesWithAndWithoutDates) {
    checkDates({
        {"en_GB", "25/12/1996 13:45", serialOf(1996, 12, 25, 13, 45)},
        {"en_GB", "25/12/1996 13:45:59", serialOf(1996, 12, 25, 13, 45, 59)},
        {"en_GB", "25/12/1996 1:45:59 PM", serialOf(1996, 12, 25, 13, 45, 59)},
        {"en_GB", "25/12/1996 12:00 AM", kChristmas96},
        {"en_GB", "25/12/1996 12:30pm", serialOf(1996, 12, 25, 12, 30)},
        {"en_GB", "13:45 25/12/1996", serialOf(1996, 12, 25, 13, 45)},
        {"en_GB", "1996-12-25 08:05:09", serialOf(1996, 12, 25, 8, 5, 9)},
        {"en_GB", "13:45", 13.75 / 24},
        {"en_GB", "10 PM", 22.0 / 24},
        {"en_GB", "29/12/1899 06:00", -1.25},  // before day 0 the time still counts forwards
        {"en_GB", "25/12/1996 24:00", kNoDate},
        {"en_GB", "25/12/1996 12:60", kNoDate},
        {"en_GB", "13:00 PM", kNoDate},
        {"en_GB", "25/12/1996 PM", kNoDate},
        {"en_GB", "25/12/1996-13:45", kNoDate},
        {"en_GB", "25/12 13:45 1996", kNoDate},
    });
}

// The expected year is read at run time, so the cases hold whenever they run; a month and year
// alone, as 12/1996, takes day 1.
TEST(DateParse, DayAndMonthAloneTakeTheCurrentYear) {
    const int year = QDate::currentDate().year();
    checkDates({
        {"en_GB", "1/5", serialOf(year, 5, 1)},
        {"de_DE", "1.5", serialOf(year, 5, 1)},
        {"en_US", "1/5", serialOf(year, 1, 5)},
        {"en_GB", "25 Dec", serialOf(year, 12, 25)},
        {"en_GB", "12/1996", serialOf(1996, 12, 1)},
    });
}

TEST(DateParse, EightDigitsRewrittenWithHyphensAreADate) {
    // The import's second try at a value of day, month and year written together.
    const LocaleScope locale("en_GB");
    const QString value = "25121996";
    // Eight digits alone are not a date; cutting them into two, two and four characters gives
    // 25-12-1996, which CDate reads under en_GB as day, month, year.
    EXPECT_FALSE(IsDate(value));
    EXPECT_EQ(CDate(value.left(2) + "-" + value.mid(2, 2) + "-" + value.right(4)).serial,
              kChristmas96);
}

// The last case lies 0.9999999 of a day past midnight, under a hundredth of a second short of the
// next day, and is expected as 26/12/1996 with no time.
TEST(DateText, CStrWritesTheLocalesShortDateAndTime) {
    const struct {
        const char* locale;
        double serial;
        const char* text;
    } cases[] = {
        {"en_GB", serialOf(1996, 12, 25), "25/12/1996"},
        {"en_GB", serialOf(1996, 12, 25, 13, 45, 59), "25/12/1996 13:45:59"},
        {"en_US", serialOf(1996, 12, 25, 13, 45, 59), "12/25/1996 1:45:59 PM"},
        {"en_US", serialOf(2045, 1, 2), "1/2/2045"},
        {"de_DE", serialOf(1996, 12, 25), "25.12.1996"},
        {"en_GB", 13.75 / 24, "13:45:00"},
        {"en_GB", 0, "00:00:00"},
        {"en_GB", -1.25, "29/12/1899 06:00:00"},
        {"en_GB", serialOf(1996, 12, 25) + 0.9999999, "26/12/1996"},
    };
    for (const auto& c : cases) {
        const LocaleScope locale(c.locale);
        EXPECT_EQ(CStr(Date{c.serial}), c.text) << c.locale << " " << c.serial;
    }
}

TEST(DateText, WrittenDatesReadBackInEveryLocale) {
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "sv_SE", "ja_JP", "C"}) {
        const LocaleScope locale(name);
        // Steps of 7919.37 days walk the whole serial range while giving the dates varied times of
        // day.
        for (double serial = kMinDateSerial; serial < kMaxDateSerial; serial += 7919.37) {
            // Rounding to a whole second keeps only what the written text can carry, so the
            // read-back serial can match within 1e-6 of a day.
            const double second = std::round(serial * 86400) / 86400;
            const QString text = CStr(Date{second});
            const auto back = parseDate(text);
            ASSERT_NE(back, std::nullopt) << name << " " << text.toStdString();
            EXPECT_NEAR(*back, second, 1e-6) << name << " " << text.toStdString();
        }
    }
}
