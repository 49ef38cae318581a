#pragma once
// What the conversions need to know of the user's locale (the default QLocale), worked out once
// and kept per thread until the default locale changes: a conversion of millions of values must
// not ask QLocale for its separators and month names, nor even construct a QLocale, every time.
// The default locale is therefore changed only through setDefaultLocale.
#include <QLocale>
#include <QString>
#include <vector>

namespace platform {

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

struct LocaleInfo {
    QLocale locale;
    QChar decimalPoint;
    QChar groupSeparator;
    QChar minusSign;
    DateOrder dateOrder = DateOrder::DayMonthYear;
    QString shortDateFormat;  // the locale's short date, always with a four-digit year
    QString timeFormat;       // the locale's short time with seconds

    struct MonthName {
        QString folded;  // case-folded
        int month;
    };
    std::vector<MonthName> monthNames;  // English and the locale's, full and abbreviated
    QString amFolded;
    QString pmFolded;
};

const LocaleInfo& currentLocaleInfo();

// Makes locale the default QLocale, which the conversions follow from their next value on.
void setDefaultLocale(const QLocale& locale);

}  // namespace platform
