#pragma once
// Reading a number from text as the platform's conversions do: in the user's locale, with
// blanks around it, a leading sign, the locale's thousands separators in the whole part, its
// decimal separator, an exponent (E or D), or a hexadecimal "&H" / octal "&O" prefix.
// The digits are kept as decimal digits, so rounding to whole numbers or to the four decimals
// of currency is exact and never suffers the binary error of a double.
#include <QStringView>
#include <cstdint>
#include <optional>

#include "platform/runtime/locale_info.h"

namespace platform {

struct ParsedNumber {
    static constexpr int kMaxDigits = 40;

    bool negative = false;
    // value = digits × 10^exponent; digits without leading zeros, none at all for zero.
    char digits[kMaxDigits] = {};
    int digitCount = 0;
    int exponent = 0;
    bool moreDigits = false;  // non-zero digits beyond kMaxDigits were dropped
    // "&H" / "&O" text: its unsigned value instead of the digits.
    bool radixPrefixed = false;
    std::uint64_t radixValue = 0;  // saturates far above 32 bits
};

std::optional<ParsedNumber> parseNumber(QStringView text, const LocaleInfo& locale);

// Val's reading: the number at the start of the text, "." as the decimal point in every locale,
// blanks, tabs and line feeds skipped wherever they stand, reading stopping at the first
// character that cannot continue the number (no number at all reads as 0).
ParsedNumber parseLeadingNumber(QStringView text);

// A finite double as its decimal digits, correctly rounded to `significantDigits` digits and
// without trailing zeros.
ParsedNumber decimalOf(double value, int significantDigits);

// The value × 10^scale rounded to a whole number, halves to even; nothing on overflow of 64 bits.
std::optional<std::int64_t> roundedScaled(const ParsedNumber& n, int scale);

// The nearest double; nothing when the magnitude exceeds the double range (tiny values give 0).
std::optional<double> toDouble(const ParsedNumber& n);

}  // namespace platform
