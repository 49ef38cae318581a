/*
 * Implements the runtime's conversions of Variant values. Each function switches on the variant's
 * type. The whole-number conversions share wholeNumber, which turns any type into an int64 and
 * only then checks the target's range. Text is parsed in the current locale, and "&H"/"&O" text
 * goes through radixNumber, which reads the digits as a bit pattern of the target's width. The
 * [[noreturn]] helpers end a conversion with an error, which is why the switch cases that call
 * them need no break. Fix and Int share wholePart.
 */
#include "platform/runtime/conversions.h"

#include <QDate>
#include <QTime>
#include <cfloat>
#include <cmath>

#include "platform/runtime/date_parse.h"
#include "platform/runtime/error.h"
#include "platform/runtime/locale_info.h"
#include "platform/runtime/number_parse.h"
#include "platform/runtime/number_text.h"

namespace platform {

namespace {

[[noreturn]] void overflow() {
    raiseError(err::Overflow);
}
[[noreturn]] void typeMismatch() {
    raiseError(err::TypeMismatch);
}
[[noreturn]] void invalidUseOfNull() {
    raiseError(err::InvalidUseOfNull);
}

// Text that is no number raises Type mismatch (13), not Overflow.
ParsedNumber numberInText(const QString& text) {
    const auto n = parseNumber(text, currentLocaleInfo());
    if (!n) {
        typeMismatch();
    }
    return *n;
}

// "&H"/"&O" text read as a number of `bits` bits: two's complement, except for the 8 bits of a
// Byte, which has no sign ("&HFFFF" is -1 as an Integer, 65535 as a Long).
std::int64_t radixNumber(const ParsedNumber& n, int bits) {
    // Any bit set above the target width overflows: "&H10000" read with 16 bits raises 6.
    if (n.radixValue >> bits != 0) {
        overflow();
    }
    auto value = static_cast<std::int64_t>(n.radixValue);
    // With 16 bits, "&HFFFF" is 65535, which is at least 32768, so it becomes 65535 - 65536 = -1.
    // With 8 bits nothing is adjusted, so "&HFF" stays 255.
    if (bits > 8 && value >= (std::int64_t{1} << (bits - 1))) {
        value -= std::int64_t{1} << bits;
    }
    // The sign is applied after the bit pattern is read, so "-&H10" gives -16.
    return n.negative ? -value : value;
}

std::int64_t roundedToWhole(double value) {
    const double whole = std::nearbyint(value);  // the default rounding mode: halves to even
    // The bounds lie just inside the int64 range, so the cast below is defined. NaN fails both
    // comparisons, hence the negated test.
    if (!(whole >= -9.2e18 && whole <= 9.2e18)) {
        overflow();
    }
    return static_cast<std::int64_t>(whole);
}

std::int64_t roundedToWhole(Currency value) {
    // Integer division truncates towards zero and the remainder keeps the sign of scaled. For -3.5
    // (scaled -35000), whole is -3 and rest is -5000.
    std::int64_t whole = value.scaled / Currency::kScale;
    const std::int64_t rest = value.scaled % Currency::kScale;
    const std::int64_t half = Currency::kScale / 2;
    // Ties go to the even neighbour. 2.5 keeps whole 2; 3.5 has odd whole 3 and becomes 4; -3.5
    // has odd whole -3 and becomes -4; -2.5 stays -2.
    if (std::abs(rest) > half || (std::abs(rest) == half && whole % 2 != 0)) {
        whole += rest < 0 ? -1 : 1;
    }
    return whole;
}

// Converts first, then checks [low, high]; bits only sets the width at which "&H"/"&O" text is
// read.
std::int64_t wholeNumber(const Variant& value, std::int64_t low, std::int64_t high, int bits) {
    std::int64_t whole = 0;
    switch (value.type()) {
        case vbNull:
            invalidUseOfNull();
        case vbObject:
            typeMismatch();
        // Empty converts to 0.
        case vbEmpty:
            break;
        case vbBoolean:
            // True is -1, so CByte(True) overflows at the range check below.
            whole = value.asBool() ? -1 : 0;
            break;
        case vbByte:
            whole = value.asByte();
            break;
        case vbInteger:
            whole = value.asInteger();
            break;
        case vbLong:
            whole = value.asLong();
            break;
        case vbCurrency:
            whole = roundedToWhole(value.asCurrency());
            break;
        case vbString: {
            const ParsedNumber n = numberInText(value.asString());
            const auto rounded = n.radixPrefixed ? radixNumber(n, bits) : roundedScaled(n, 0);
            // overflow() never returns; the 0 only gives the conditional expression a type. A
            // nullopt from roundedScaled means the text's number is too large.
            whole = rounded ? *rounded : (overflow(), 0);
            break;
        }
        case vbSingle:
        case vbDouble:
        case vbDate:
            // A date rounds its serial, so a half-day time rounds like any other .5.
            whole = roundedToWhole(CDbl(value));
            break;
    }
    // The range is checked after rounding: CInt(32767.4) is 32767, while CInt(32767.6) and
    // CByte(-1) raise 6.
    if (whole < low || whole > high) {
        overflow();
    }
    return whole;
}

Currency currencyOf(double value, int significantDigits) {
    // Infinity and NaN overflow before any decimal digits are taken.
    if (!std::isfinite(value)) {
        overflow();
    }
    // Goes through the decimal form at the type's precision (7 digits for Single, 15 for Double)
    // rather than scaling the binary value, and then rounds to four decimals.
    const auto scaled = roundedScaled(decimalOf(value, significantDigits), 4);
    return scaled ? Currency::fromScaled(*scaled) : (overflow(), Currency{});
}

QString dateText(Date value) {
    const LocaleInfo& locale = currentLocaleInfo();
    const DateParts p = splitDate(value.serial);
    const QString time =
        locale.locale.toString(QTime(p.hour, p.minute, p.second), locale.timeFormat);
    if (p.year == 1899 && p.month == 12 && p.day == 30) {
        return time;  // day 0 stands for a time alone
    }
    const QString date =
        locale.locale.toString(QDate(p.year, p.month, p.day), locale.shortDateFormat);
    // A date at exactly midnight shows without a time; any other time follows the date after one
    // blank.
    return p.hour == 0 && p.minute == 0 && p.second == 0 ? date : date + u' ' + time;
}

// Fix (towards zero) or Int (down) of a variant, keeping its type.
Variant wholePart(const Variant& value, bool down) {
    const auto round = [down](double v) { return down ? std::floor(v) : std::trunc(v); };
    switch (value.type()) {
        // Null and the whole-number types are already whole and come back unchanged.
        case vbNull:
        case vbByte:
        case vbInteger:
        case vbLong:
            return value;
        case vbEmpty:
        case vbBoolean:
            // Empty and Boolean become Integer: Empty gives 0 and True gives -1.
            return CInt(value);
        case vbSingle:
            return static_cast<float>(round(value.asSingle()));
        case vbDate:
            // Fix and Int differ only for negative serials, which lie before day 0.
            return Date{round(value.asDate().serial)};
        case vbCurrency: {
            const std::int64_t scaled = value.asCurrency().scaled;
            // rest takes the sign of scaled: -2.5 is -25000 with rest -5000. Subtracting rest
            // gives -2 (Fix), and Int subtracts one more whole unit to get -3.
            const std::int64_t rest = scaled % Currency::kScale;
            return Currency::fromScaled(scaled - rest) -
                   Currency::fromScaled(down && rest < 0 ? Currency::kScale : 0);
        }
        default:
            // Double and String end as a Double. Object raises Type mismatch inside CDbl.
            return round(CDbl(value));
    }
}

}  // namespace

// wholeNumber has already checked the range, so the narrowing cast cannot lose anything.
std::int16_t CInt(const Variant& value) {
    return static_cast<std::int16_t>(wholeNumber(value, INT16_MIN, INT16_MAX, 16));
}

std::int32_t CLng(const Variant& value) {
    return static_cast<std::int32_t>(wholeNumber(value, INT32_MIN, INT32_MAX, 32));
}

std::uint8_t CByte(const Variant& value) {
    return static_cast<std::uint8_t>(wholeNumber(value, 0, UINT8_MAX, 8));
}

double CDbl(const Variant& value) {
    switch (value.type()) {
        case vbNull:
            invalidUseOfNull();
        case vbObject:
            typeMismatch();
        case vbEmpty:
            return 0;
        case vbBoolean:
            return value.asBool() ? -1 : 0;
        case vbByte:
            return value.asByte();
        case vbInteger:
            return value.asInteger();
        case vbLong:
            return value.asLong();
        case vbSingle:
            return value.asSingle();
        case vbDouble:
            return value.asDouble();
        case vbDate:
            return value.asDate().serial;
        case vbCurrency:
            return value.asCurrency().toDouble();
        case vbString:
            break;
    }
    // Only String reaches this point; every other type returned or raised inside the switch.
    const ParsedNumber n = numberInText(value.asString());
    if (n.radixPrefixed) {
        // Text is read at 32 bits here, so "&HFFFF" is 65535 and "&HFFFFFFFF" is -1.
        return static_cast<double>(radixNumber(n, 32));
    }
    const auto real = toDouble(n);
    return real ? *real : (overflow(), 0.0);
}

float CSng(const Variant& value) {
    if (value.type() == vbSingle) {
        return value.asSingle();
    }
    const double real = CDbl(value);
    // Casting a Double above FLT_MAX in magnitude to float would give infinity, so it raises
    // Overflow instead.
    if (std::fabs(real) > FLT_MAX) {
        overflow();
    }
    return static_cast<float>(real);
}

Currency CCur(const Variant& value) {
    switch (value.type()) {
        case vbCurrency:
            return value.asCurrency();
        case vbSingle:
            return currencyOf(value.asSingle(), 7);
        case vbDouble:
            return currencyOf(value.asDouble(), 15);
        case vbDate:
            return currencyOf(value.asDate().serial, 15);
        case vbString: {
            const ParsedNumber n = numberInText(value.asString());
            const auto scaled =
                n.radixPrefixed ? radixNumber(n, 32) * Currency::kScale : roundedScaled(n, 4);
            return scaled ? Currency::fromScaled(*scaled) : (overflow(), Currency{});
        }
        default:
            // Empty, Boolean and the whole-number types go through CLng, and Null and Object raise
            // there. A Long times 10000 always fits in int64.
            return Currency::fromScaled(CLng(value) * Currency::kScale);
    }
}

Date CDate(const Variant& value) {
    switch (value.type()) {
        case vbDate:
            return value.asDate();
        case vbString: {
            const auto serial = parseDate(value.asString());
            // Unrecognised date text raises Type mismatch, not Overflow.
            return serial ? Date{*serial} : (typeMismatch(), Date{});
        }
        default: {
            const double serial = CDbl(value);
            // A number whose serial isValidDateSerial rejects raises Overflow.
            return isValidDateSerial(serial) ? Date{serial} : (overflow(), Date{});
        }
    }
}

Boolean CBool(const Variant& value) {
    switch (value.type()) {
        case vbBoolean:
            return toBoolean(value.asBool());
        case vbCurrency:
            return toBoolean(value.asCurrency().scaled != 0);
        case vbString: {
            const QString text = value.asString().trimmed();
            // The words are checked, in any case, after trimming and before any number parse. All
            // other text must parse as a number or it raises 13.
            if (text.compare(u"True", Qt::CaseInsensitive) == 0) {
                return vbTrue;
            }
            if (text.compare(u"False", Qt::CaseInsensitive) == 0) {
                return vbFalse;
            }
            const ParsedNumber n = numberInText(text);
            return toBoolean(n.radixPrefixed ? n.radixValue != 0 : n.digitCount != 0);
        }
        default:
            return toBoolean(CDbl(value) != 0);
    }
}

QString CStr(const Variant& value) {
    // The locale's decimal point is taken once, even though only Single, Double and Currency use
    // it.
    const QChar point = currentLocaleInfo().decimalPoint;
    switch (value.type()) {
        case vbNull:
            invalidUseOfNull();
        case vbObject:
            typeMismatch();
        case vbEmpty:
            return {};
        case vbBoolean:
            return value.asBool() ? QStringLiteral("True") : QStringLiteral("False");
        case vbByte:
        case vbInteger:
        case vbLong:
            // Byte, Integer and Long all widen through CLng to one 32-bit form before printing.
            return QString::number(CLng(value));
        case vbSingle:
            return realText(value.asSingle(), 7, point);
        case vbDouble:
            return realText(value.asDouble(), 15, point);
        case vbCurrency:
            return currencyText(value.asCurrency(), point);
        case vbDate:
            return dateText(value.asDate());
        case vbString:
            break;
    }
    return value.asString();
}

double Val(QStringView text) {
    const ParsedNumber n = parseLeadingNumber(text);
    if (n.radixPrefixed) {
        // The width depends on the value: "&HFFFF" fits 16 bits and gives -1, while "&H10000" is
        // read at 32 bits and gives 65536.
        return static_cast<double>(radixNumber(n, n.radixValue <= 0xFFFF ? 16 : 32));
    }
    const auto real = toDouble(n);
    return real ? *real : (overflow(), 0.0);
}

bool IsNumeric(const Variant& value) {
    switch (value.type()) {
        case vbNull:
        case vbObject:
        case vbDate:
            return false;
        case vbString: {
            const auto n = parseNumber(value.asString(), currentLocaleInfo());
            // Mirrors CDbl's text branch: radix text must fit 32 bits, as radixNumber(n, 32)
            // requires, and decimal text must convert to a finite double.
            return n && (n->radixPrefixed ? n->radixValue >> 32 == 0 : toDouble(*n).has_value());
        }
        default:
            return true;
    }
}

bool IsDate(const Variant& value) {
    return value.type() == vbDate ||
           (value.type() == vbString && parseDate(value.asString()).has_value());
}

double Fix(double value) {
    return std::trunc(value);
}
double Int(double value) {
    return std::floor(value);
}

Variant Fix(const Variant& value) {
    return wholePart(value, false);
}

Variant Int(const Variant& value) {
    return wholePart(value, true);
}

}  // namespace platform
