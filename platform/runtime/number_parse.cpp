#include "platform/runtime/number_parse.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/runtime/parse_chars.h"

namespace platform {

namespace {

int radixDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return u >= u'a' && u <= u'f' ? u - u'a' + 10 : -1;
}

// Leading zeros are never stored; after the point they only lower the exponent, so "0.05" stores
// "5" with exponent -2. Past kMaxDigits a digit is dropped, but before the point it still raises
// the exponent to keep its place, and a dropped non-zero digit sets moreDigits.
void addDigit(ParsedNumber& n, char digit, bool afterPoint) {
    if (digit == '0' && n.digitCount == 0) {
        n.exponent -= afterPoint ? 1 : 0;
    } else if (n.digitCount < ParsedNumber::kMaxDigits) {
        n.digits[n.digitCount++] = digit;
        n.exponent -= afterPoint ? 1 : 0;
    } else {
        n.exponent += afterPoint ? 0 : 1;
        n.moreDigits = n.moreDigits || digit != '0';
    }
}

bool isExponentMark(QChar c) {
    return c == u'E' || c == u'e' || c == u'D' || c == u'd';
}

// The sign and digits after an exponent mark, added to n's exponent; false when no digit
// follows. skip(p) passes over whatever the reader allows between characters.
template <typename Skip>
bool readExponent(const QChar*& p, const QChar* end, ParsedNumber& n, Skip skip) {
    skip(p);
    bool negative = false;
    if (p < end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
        skip(p);
    }
    if (p == end || !isDigit(*p)) {
        return false;
    }
    int exponent = 0;
    for (; p < end && isDigit(*p); ++p, skip(p)) {
        // The cap keeps the int from overflowing; an exponent this large is already far outside
        // double range.
        exponent = std::min(exponent * 10 + (p->unicode() - u'0'), 100'000);
    }
    n.exponent += negative ? -exponent : exponent;
    return true;
}

// "&H1F" / "&O17" after the ampersand.
std::optional<ParsedNumber> parseRadix(const QChar* p, const QChar* end, ParsedNumber n) {
    if (p == end) {
        return std::nullopt;
    }
    const QChar kind = p->toUpper();
    const unsigned base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    // An unknown letter, a bare "&" and "&H" with no digits are all rejected.
    if (base == 0 || ++p == end) {
        return std::nullopt;
    }
    n.radixPrefixed = true;
    for (; p < end; ++p) {
        const int digit = radixDigitValue(*p);
        if (digit < 0 || static_cast<unsigned>(digit) >= base) {
            return std::nullopt;
        }
        // Once the value reaches 2^40 it stays there, so long digit strings cannot wrap the 64-bit
        // value.
        n.radixValue = std::min<std::uint64_t>(n.radixValue * base + digit, 1ULL << 40);
    }
    return n;
}

}  // namespace

std::optional<ParsedNumber> parseNumber(QStringView text, const LocaleInfo& locale) {
    const QChar* p = text.begin();
    const QChar* end = text.end();
    while (p < end && isBlank(*p)) {
        ++p;
    }
    while (end > p && isBlank(end[-1])) {
        --end;
    }
    ParsedNumber n;
    // Both ASCII signs and the locale's minus sign are accepted; any of them except "+" makes the
    // number negative.
    if (p < end && (*p == u'+' || *p == u'-' || *p == locale.minusSign)) {
        n.negative = *p != u'+';
        ++p;
    }
    if (p < end && *p == u'&') {
        return parseRadix(p + 1, end, n);
    }
    bool anyDigit = false;
    bool afterPoint = false;
    for (; p < end; ++p) {
        if (isDigit(*p)) {
            anyDigit = true;
            addDigit(n, static_cast<char>(p->unicode()), afterPoint);
        } else if (*p == locale.decimalPoint && !afterPoint) {
            afterPoint = true;
        } else if (!(*p == locale.groupSeparator && anyDigit && !afterPoint)) {
            break;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    if (p < end && isExponentMark(*p) && !readExponent(++p, end, n, [](const QChar*&) {})) {
        return std::nullopt;
    }
    // Any text left after the number, as in "12abc", rejects the whole text.
    return p == end ? std::optional(n) : std::nullopt;
}

// Unlike parseNumber, only "." is a decimal point, and neither the locale's minus sign nor a group
// separator is read.
ParsedNumber parseLeadingNumber(QStringView text) {
    const QChar* p = text.begin();
    const QChar* end = text.end();
    const auto skip = [end](const QChar*& q) {
        while (q < end && (*q == u' ' || *q == u'\t' || *q == u'\n')) {
            ++q;
        }
    };
    ParsedNumber n;
    // Because skip runs after every character, "1 2 3" reads as 123 and "- 5" as -5.
    skip(p);
    if (p < end && (*p == u'+' || *p == u'-')) {
        n.negative = *p++ == u'-';
        skip(p);
    }
    if (p < end && *p == u'&') {
        skip(++p);
        const QChar kind = p < end ? p->toUpper() : QChar();
        const unsigned base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        n.radixPrefixed = base != 0;
        for (p += n.radixPrefixed ? 1 : 0, skip(p); base != 0 && p < end; ++p, skip(p)) {
            const int digit = radixDigitValue(*p);
            if (digit < 0 || static_cast<unsigned>(digit) >= base) {
                break;
            }
            n.radixValue = std::min<std::uint64_t>(n.radixValue * base + digit, 1ULL << 40);
        }
        // A "&" followed by an unknown letter returns no digits at all. Digits that stop early, as
        // in "&H1G", keep what was read, here 1.
        return n;
    }
    bool afterPoint = false;
    for (; p < end; ++p, skip(p)) {
        if (isDigit(*p)) {
            addDigit(n, static_cast<char>(p->unicode()), afterPoint);
        } else if (*p == u'.' && !afterPoint) {
            afterPoint = true;
        } else {
            break;
        }
    }
    if (p < end && isExponentMark(*p)) {
        readExponent(++p, end, n, skip);  // a mark without digits is no exponent
    }
    return n;
}

ParsedNumber decimalOf(double value, int significantDigits) {
    ParsedNumber n;
    n.negative = std::signbit(value);
    if (value == 0) {
        return n;
    }
    char text[48];
    // Scientific form with significantDigits - 1 decimals yields exactly significantDigits digits,
    // and these must fit the digits array. Example: 1234.5 with 15 digits gives
    // "1.23450000000000e+03", which ends up stored as "12345" with exponent -1.
    const char* end = std::to_chars(text, text + sizeof text, std::fabs(value),
                                    std::chars_format::scientific, significantDigits - 1)
                          .ptr;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') {
            n.digits[n.digitCount++] = *p;
        }
    }
    // from_chars does not accept a leading "+", so the "+" is skipped along with the "e"; a "-"
    // stays.
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, n.exponent);
    n.exponent -= n.digitCount - 1;
    while (n.digits[n.digitCount - 1] == '0') {
        --n.digitCount;
        ++n.exponent;
    }
    return n;
}

// Rounds digits × 10^(exponent + scale) to the nearest integer with halves to even, and gives
// nothing when the result does not fit int64. Example: "12.345" with scale 2 gives point 4, whole
// 1234 and a following 5 with nothing after it, so the result stays 1234; "12.355" gives 1236.
std::optional<std::int64_t> roundedScaled(const ParsedNumber& n, int scale) {
    const int point = n.digitCount + n.exponent + scale;  // digits before the decimal point
    if (n.digitCount == 0 || point < 0) {
        return 0;
    }
    if (point > 19) {
        return std::nullopt;
    }
    std::uint64_t whole = 0;
    for (int i = 0; i < point; ++i) {
        const int digit = i < n.digitCount ? n.digits[i] - '0' : 0;
        if (whole > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            return std::nullopt;
        }
        whole = whole * 10 + digit;
    }
    if (point < n.digitCount) {
        const int first = n.digits[point] - '0';
        bool rest = n.moreDigits;
        for (int i = point + 1; i < n.digitCount && !rest; ++i) {
            rest = n.digits[i] != '0';
        }
        if (first > 5 || (first == 5 && (rest || (whole & 1) != 0))) {
            ++whole;
        }
    }
    // A negative result may reach 2^63, the magnitude of the int64 minimum; 0 - whole then wraps
    // in unsigned arithmetic to exactly that minimum.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (n.negative ? 1 : 0);
    if (whole > limit) {
        return std::nullopt;
    }
    return n.negative ? static_cast<std::int64_t>(0 - whole) : static_cast<std::int64_t>(whole);
}

std::optional<double> toDouble(const ParsedNumber& n) {
    if (n.digitCount == 0) {
        // No digits means zero with its sign kept, so "-0" gives -0.0.
        return n.negative ? -0.0 : 0.0;
    }
    char text[ParsedNumber::kMaxDigits + 24];
    char* out = text;
    if (n.negative) {
        *out++ = '-';
    }
    out = std::copy(n.digits, n.digits + n.digitCount, out);
    int exponent = n.exponent;
    if (n.moreDigits) {  // a trailing non-zero digit keeps halfway cases rounding correctly
        *out++ = '1';
        --exponent;
    }
    *out++ = 'e';
    out = std::to_chars(out, text + sizeof text, exponent).ptr;
    double value = 0;
    const auto [end, ec] = std::from_chars(text, out, value);
    // digitCount + exponent > 0 means the magnitude is at least 1, so an out-of-range result was
    // too large and gives nothing. Otherwise it was too small and becomes a signed zero.
    if (ec == std::errc::result_out_of_range) {
        if (n.digitCount + n.exponent > 0) {
            return std::nullopt;
        }
        return n.negative ? -0.0 : 0.0;
    }
    return value;
}

}  // namespace platform
