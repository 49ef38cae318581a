#include "platform/runtime/locale_info.h"

#include <atomic>
#include <optional>

namespace platform {

namespace {

// Raised at every change of the default locale: what a thread derived from an older one is stale.
std::atomic<unsigned> defaultLocaleGeneration{1};

// Calls f(run) for every run of one pattern letter outside quoted literals of a Qt date or
// time format; f returns the text that replaces the run.
template <typename F>
QString rewriteFormatRuns(const QString& format, F f) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
        }
        if (quoted || c == u'\'' || !c.isLetter()) {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < format.size() && format[end] == c) {
            ++end;
        }
        out += f(format.mid(i, end - i));
        i = end;
    }
    return out;
}

DateOrder dateOrderOf(const QString& format) {
    DateOrder order = DateOrder::DayMonthYear;
    bool found = false;
    rewriteFormatRuns(format, [&](const QString& run) {
        if (!found && (run[0] == u'd' || run[0] == u'M' || run[0] == u'y')) {
            found = true;
            order = run[0] == u'M'   ? DateOrder::MonthDayYear
                    : run[0] == u'y' ? DateOrder::YearMonthDay
                                     : DateOrder::DayMonthYear;
        }
        return run;
    });
    return order;
}

// A two-digit year would not read back as the same date for years outside 1930 to 2029.
QString withFourDigitYear(const QString& format) {
    return rewriteFormatRuns(format, [](const QString& run) {
        return run == QLatin1String("yy") ? QStringLiteral("yyyy") : run;
    });
}

// The short time with seconds: the long form would add a time zone, and in some languages
// words that the date recogniser does not read back.
QString withSeconds(const QString& format) {
    bool hasSeconds = false;
    rewriteFormatRuns(format, [&](const QString& run) {
        hasSeconds = hasSeconds || run[0] == u's';
        return run;
    });
    bool added = hasSeconds;
    return rewriteFormatRuns(format, [&](const QString& run) {
        if (added || run[0] != u'm') {
            return run;
        }
        added = true;
        return run + QStringLiteral(":ss");
    });
}

void addMonthName(std::vector<LocaleInfo::MonthName>& names, QString name, int month) {
    if (name.endsWith(u'.')) {
        name.chop(1);
    }
    if (!name.isEmpty()) {
        names.push_back({name.toCaseFolded(), month});
    }
}

QChar firstChar(const QString& text, QChar fallback) {
    return text.isEmpty() ? fallback : text.front();
}

LocaleInfo makeLocaleInfo(const QLocale& locale) {
    LocaleInfo info;
    info.locale = locale;
    info.decimalPoint = firstChar(locale.decimalPoint(), u'.');
    info.groupSeparator = firstChar(locale.groupSeparator(), QChar());
    info.minusSign = firstChar(locale.negativeSign(), u'-');
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    info.dateOrder = dateOrderOf(shortDate);
    info.shortDateFormat = withFourDigitYear(shortDate);
    info.timeFormat = withSeconds(locale.timeFormat(QLocale::ShortFormat));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int m = 1; m <= 12; ++m) {
        addMonthName(info.monthNames, english.monthName(m), m);
        addMonthName(info.monthNames, english.monthName(m).left(3), m);
        for (const auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
            addMonthName(info.monthNames, locale.monthName(m, format), m);
            addMonthName(info.monthNames, locale.standaloneMonthName(m, format), m);
        }
    }
    addMonthName(info.monthNames, QStringLiteral("Sept"), 9);
    info.amFolded = locale.amText().toCaseFolded();
    info.pmFolded = locale.pmText().toCaseFolded();
    return info;
}

}  // namespace

const LocaleInfo& currentLocaleInfo() {
    thread_local std::optional<LocaleInfo> cached;
    thread_local unsigned cachedGeneration = 0;
    const unsigned generation = defaultLocaleGeneration.load(std::memory_order_acquire);
    if (!cached || cachedGeneration != generation) {
        cached = makeLocaleInfo(QLocale());
        cachedGeneration = generation;
    }
    return *cached;
}

void setDefaultLocale(const QLocale& locale) {
    QLocale::setDefault(locale);
    defaultLocaleGeneration.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace platform
