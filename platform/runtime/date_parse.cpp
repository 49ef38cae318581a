/*
 * Parses date and time text into a date serial in three stages. tokenize splits the text into at
 * most seven numbers, month names and AM/PM markers, each remembering the separator before it.
 * parseDate finds where a time begins and uses readTime to turn it into seconds since midnight.
 * resolveDate turns the remaining date tokens into a day serial, through resolveWithMonthName when
 * a month name is present, otherwise through resolveNumbers, which follows the locale's DateOrder
 * and tries day and month exchanged when the first reading is invalid. Every failure gives nullopt
 * rather than an error.
 */
#include "platform/runtime/date_parse.h"

#include <QDate>

#include "platform/runtime/date_value.h"
#include "platform/runtime/parse_chars.h"

namespace platform {

namespace {

enum class Kind { Number, Month, Am, Pm };

struct Token {
    Kind kind = Kind::Number;
    int value = 0;           // the number, or the month 1 to 12
    int digits = 0;          // of a number, leading zeros included
    char16_t separator = 0;  // before the token: 0 none, u' ' blanks only, else the separator
};

// A date with a time has at most 3 + 3 + 1 parts; anything longer is no date.
struct Tokens {
    static constexpr int kMax = 7;
    Token items[kMax];
    int count = 0;
};

// Any of these may part any tokens; the code never requires the separators of one date to match.
bool isSeparator(QChar c) {
    return c == u'/' || c == u'-' || c == u'.' || c == u',' || c == u':';
}

// An AM/PM marker that may end a time: after the time's last number or a blank.
bool isAmPm(const Token& t) {
    return (t.kind == Kind::Am || t.kind == Kind::Pm) && (t.separator == 0 || t.separator == u' ');
}

std::optional<Token> wordToken(QStringView word, const LocaleInfo& locale) {
    // Longer words can be no month or marker here, and the limit keeps the folded copy within the
    // buffer.
    constexpr qsizetype kLongest = 16;
    if (word.size() > kLongest) {
        return std::nullopt;
    }
    char16_t buffer[kLongest];
    for (qsizetype i = 0; i < word.size(); ++i) {
        // Folding each UTF-16 unit lets "MAY" and "may" compare equal.
        buffer[i] = word[i].toCaseFolded().unicode();
    }
    const QStringView folded(buffer, word.size());
    for (const auto& name : locale.monthNames) {
        // The inline checks spare most names the out-of-line comparison.
        if (name.folded.size() == folded.size() && name.folded.front() == folded.front() &&
            name.folded == folded) {
            return Token{Kind::Month, name.month, 0, 0};
        }
    }
    // The English markers are accepted in every locale, besides the locale's own.
    if (folded == u"am" || folded == locale.amFolded) {
        return Token{Kind::Am, 0, 0, 0};
    }
    if (folded == u"pm" || folded == locale.pmFolded) {
        return Token{Kind::Pm, 0, 0, 0};
    }
    // Any other word makes the whole text no date.
    return std::nullopt;
}

bool tokenize(QStringView text, const LocaleInfo& locale, Tokens& tokens) {
    // What came since the last token: 0 nothing, u' ' blanks only, else the separator itself.
    char16_t pending = 0;
    const QChar* p = text.begin();
    const QChar* const end = text.end();
    while (p < end) {
        if (isBlank(*p) || isSeparator(*p)) {
            // "1//2" and "/1" fail, but "1 /2" passes because only blanks were pending before the
            // '/'.
            if (isSeparator(*p) && ((pending != 0 && pending != u' ') || tokens.count == 0)) {
                return false;  // two separators in a row, or one before everything
            }
            // A separator replaces blanks pending before it, and blanks after a separator keep it,
            // so "1 - 2" records '-' before the 2.
            pending = isSeparator(*p) ? p->unicode() : (pending == 0 ? u' ' : pending);
            ++p;
            continue;
        }
        // An eighth token makes the text no date.
        if (tokens.count == Tokens::kMax) {
            return false;
        }
        Token& token = tokens.items[tokens.count];
        token = Token{};
        if (isDigit(*p)) {
            for (; p < end && isDigit(*p); ++p) {
                token.value = token.value * 10 + (p->unicode() - u'0');
                // Five or more digits are no date part, which also keeps value within four digits.
                if (++token.digits > 4) {
                    return false;
                }
            }
        } else if (p->isLetter()) {
            const QChar* start = p;
            while (p < end && p->isLetter()) {
                ++p;
            }
            const auto word = wordToken(QStringView(start, p), locale);
            if (!word) {
                return false;
            }
            token = *word;
        } else {
            // Any other character, such as '+', ends the parse.
            return false;
        }
        token.separator = pending;
        pending = 0;
        ++tokens.count;
    }
    // A trailing separator fails ("1/2/"), while trailing blanks are fine.
    return pending == 0 || pending == u' ';
}

// Seconds since midnight of hh[:mm[:ss]] [AM|PM] starting at `first`; `length` gets its parts.
std::optional<int> readTime(const Tokens& tokens, int first, int& length) {
    int parts[3] = {0, 0, 0};
    length = 0;
    for (int i = first; i < tokens.count && length < 3; ++i) {
        const Token& t = tokens.items[i];
        // Numbers after the first must follow a ':', and a number of three or more digits ends the
        // time. "10:30:15" gives parts 10, 30, 15.
        if (t.kind != Kind::Number || t.digits > 2 || (length > 0 && t.separator != u':')) {
            break;
        }
        parts[length++] = t.value;
    }
    if (length == 0) {
        return std::nullopt;
    }
    int hour = parts[0];
    const int next = first + length;
    if (next < tokens.count && isAmPm(tokens.items[next])) {
        // With a marker the hour must be at most 12.
        if (hour > 12) {
            return std::nullopt;
        }
        // 12 AM gives hour 0, 12 PM gives 12, and 3 PM gives 15.
        hour = hour % 12 + (tokens.items[next].kind == Kind::Pm ? 12 : 0);
        ++length;
    } else if (length == 1) {
        return std::nullopt;  // a lone number is no time
    }
    // Checked after the AM/PM shift, so "23:59:59" passes and "24:00" fails.
    if (hour > 23 || parts[1] > 59 || parts[2] > 59) {
        return std::nullopt;
    }
    return hour * 3600 + parts[1] * 60 + parts[2];
}

int fullYear(const Token& t) {
    // A number written with three or four digits is taken as it stands, so "099" is year 99.
    if (t.digits > 2) {
        return t.value;
    }
    // Two-digit years pivot at 30: 29 becomes 2029 and 30 becomes 1930.
    return t.value < 30 ? 2000 + t.value : 1900 + t.value;
}

bool isYearLike(const Token& t) {
    // More than two digits, or a value above 31, cannot be a day.
    return t.digits > 2 || t.value > 31;
}

// The date in the given reading, else with day and month exchanged.
std::optional<int> dayOrSwapped(int year, int month, int day) {
    if (auto days = daySerial(year, month, day)) {
        return days;
    }
    // Month 13 with day 5 fails, so month 5 with day 13 is tried.
    return daySerial(year, day, month);
}

int currentYear() {
    return QDate::currentDate().year();
}

std::optional<int> resolveWithMonthName(const Token* parts, int count, int monthIndex) {
    // resolveDate only calls this with 2 or 3 tokens, so at most two are numbers.
    const Token* numbers[2];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (i != monthIndex) {
            numbers[n++] = &parts[i];
        }
    }
    const int month = parts[monthIndex].value;
    if (count == 2) {
        const Token& t = *numbers[0];
        // A year-like number with a month gives the first of that month; otherwise the number is
        // the day in the current year.
        return isYearLike(t) ? daySerial(fullYear(t), month, 1)
                             : daySerial(currentYear(), month, t.value);
    }
    // Of two numbers, a year-like first one is the year and the other is the day; otherwise the
    // first is the day.
    const bool yearFirst = isYearLike(*numbers[0]);
    const Token& year = yearFirst ? *numbers[0] : *numbers[1];
    const Token& day = yearFirst ? *numbers[1] : *numbers[0];
    return daySerial(fullYear(year), month, day.value);
}

std::optional<int> resolveNumbers(const Token* t, int count, DateOrder order) {
    if (count == 2) {
        // Of two plain numbers, a year-like one makes the other the month, on day 1. Without one,
        // day and month follow the locale order in the current year.
        if (isYearLike(t[1])) {
            return daySerial(fullYear(t[1]), t[0].value, 1);
        }
        if (isYearLike(t[0])) {
            return daySerial(fullYear(t[0]), t[1].value, 1);
        }
        return order == DateOrder::DayMonthYear
                   ? dayOrSwapped(currentYear(), t[1].value, t[0].value)
                   : dayOrSwapped(currentYear(), t[0].value, t[1].value);
    }
    // A first number with more than two digits, or a year-month-day locale, puts the year first.
    if (t[0].digits > 2 || order == DateOrder::YearMonthDay) {
        return dayOrSwapped(fullYear(t[0]), t[1].value, t[2].value);
    }
    auto days = order == DateOrder::DayMonthYear
                    ? dayOrSwapped(fullYear(t[2]), t[1].value, t[0].value)
                    : dayOrSwapped(fullYear(t[2]), t[0].value, t[1].value);
    // A last resort reads year first. With day-month-year order, "30.02.05" fails as day 30 of
    // month 2 and with day and month exchanged, so it becomes year 2030, month 2, day 5.
    return days ? days : daySerial(fullYear(t[0]), t[1].value, t[2].value);
}

std::optional<int> resolveDate(const Token* parts, int count, DateOrder order) {
    if (count == 0) {
        // A text with no date part, such as a time alone, gets day 0.
        return 0;
    }
    // A single number is no date, and neither is anything over three parts.
    if (count == 1 || count > 3) {
        return std::nullopt;
    }
    int monthIndex = -1;
    for (int i = 0; i < count; ++i) {
        const Token& t = parts[i];
        // An AM/PM marker, a ':' inside the date, or a second month name makes the text no date.
        if (t.kind == Kind::Am || t.kind == Kind::Pm || (i > 0 && t.separator == u':') ||
            (t.kind == Kind::Month && monthIndex >= 0)) {
            return std::nullopt;
        }
        monthIndex = t.kind == Kind::Month ? i : monthIndex;
    }
    for (int i = 1; i < count; ++i) {
        if (parts[i].separator == u',' && monthIndex < 0) {
            return std::nullopt;  // "1,5" is a number, not the first of May
        }
    }
    return monthIndex >= 0 ? resolveWithMonthName(parts, count, monthIndex)
                           : resolveNumbers(parts, count, order);
}

}  // namespace

std::optional<double> parseDate(QStringView text, const LocaleInfo& locale) {
    Tokens tokens;
    // Blank text tokenizes to no tokens and so is no date.
    if (!tokenize(text, locale, tokens) || tokens.count == 0) {
        return std::nullopt;
    }
    // The time is the first number followed by ":" or by AM/PM; the date lies wholly before
    // or wholly after it, parted from it by blanks.
    int timeStart = tokens.count;
    // The first match wins: in "5 May 10:30" the 10 is followed by ':', so the time starts at the
    // third token.
    for (int i = 0; i + 1 < tokens.count && timeStart == tokens.count; ++i) {
        const Token& next = tokens.items[i + 1];
        if (tokens.items[i].kind == Kind::Number && (next.separator == u':' || isAmPm(next))) {
            timeStart = i;
        }
    }
    int timeLength = 0;
    int seconds = 0;
    if (timeStart < tokens.count) {
        const auto time = readTime(tokens, timeStart, timeLength);
        if (!time) {
            return std::nullopt;
        }
        seconds = *time;
    }
    const int timeEnd = timeStart + timeLength;
    // With no time, timeStart equals count, so the whole text is taken as a date before an empty
    // time.
    const bool dateFirst = timeStart > 0;
    // A date before the time must end where the time begins, the time must end the text, and
    // blanks (not separators) must part the time from the date. "5/5/10:30" therefore fails.
    if ((dateFirst && timeEnd < tokens.count) ||
        (timeLength > 0 && timeStart > 0 && tokens.items[timeStart].separator != u' ') ||
        (timeLength > 0 && timeEnd < tokens.count && tokens.items[timeEnd].separator != u' ')) {
        return std::nullopt;
    }
    const Token* dateParts = dateFirst ? tokens.items : tokens.items + timeEnd;
    const int dateCount = dateFirst ? timeStart : tokens.count - timeEnd;
    const auto days = resolveDate(dateParts, dateCount, locale.dateOrder);
    if (!days) {
        return std::nullopt;
    }
    // dateTimeSerial joins the day serial with the seconds of the time.
    return dateTimeSerial(*days, seconds);
}

}  // namespace platform
