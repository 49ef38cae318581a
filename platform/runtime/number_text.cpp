/*
 * Writes numbers as the platform's text. realText and formatFixed both start from decimalOf's
 * decimal digits, so rounding works on decimal digits rather than on the binary double. Str
 * dispatches on the Variant's type to these writers or to the conversions and then adds the
 * leading blank; Hex narrows the value to 16 or 32 bits first.
 */
#include "platform/runtime/number_text.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/runtime/conversions.h"
#include "platform/runtime/error.h"
#include "platform/runtime/locale_info.h"
#include "platform/runtime/number_parse.h"

namespace platform {

namespace {

// Pads the exponent to two digits after its sign: -7 gives "E-07", 123 gives "E+123".
QString exponentText(int exponent) {
    const int magnitude = std::abs(exponent);
    return QStringLiteral("E") + (exponent < 0 ? u'-' : u'+') + (magnitude < 10 ? "0" : "") +
           QString::number(magnitude);
}

}  // namespace

QString realText(double value, int significantDigits, QChar decimalPoint) {
    // Zero is written directly because decimalOf gives it no digits.
    if (value == 0 || !std::isfinite(value)) {
        return value == 0 ? QStringLiteral("0") : QString::number(value);
    }
    const ParsedNumber d = decimalOf(value, significantDigits);
    // Example: 1234.5 gives digits "12345" at exponent -1, so the first digit stands at 10^3.
    const int exponent = d.digitCount - 1 + d.exponent;  // of the first digit
    const QLatin1StringView digits(d.digits, d.digitCount);
    QString out = value < 0 ? QStringLiteral("-") : QString();
    // 1.5E-07 has first-digit exponent -7 and takes exponent form; 0.00015 has -4 and is written
    // "0.00015".
    if (exponent < -4 || exponent >= significantDigits) {
        out += digits.left(1);
        if (d.digitCount > 1) {
            out += decimalPoint + digits.mid(1);
        }
        return out + exponentText(exponent);
    }
    if (exponent < 0) {
        return out + u'0' + decimalPoint + QString(-exponent - 1, u'0') + digits;
    }
    out += digits.left(exponent + 1);
    out += QString(std::max(0, exponent + 1 - d.digitCount), u'0');
    if (d.digitCount > exponent + 1) {
        out += decimalPoint + digits.mid(exponent + 1);
    }
    return out;
}

QString currencyText(Currency value, QChar decimalPoint) {
    const std::uint64_t magnitude =
        value.scaled < 0 ? 0 - static_cast<std::uint64_t>(value.scaled) : value.scaled;
    QString out = value.scaled < 0 ? QStringLiteral("-") : QString();
    out += QString::number(magnitude / Currency::kScale);
    // The remainder is padded to four places and its trailing zeros are dropped: a remainder of
    // 5000 gives "5", while 0 gives nothing and so no decimal point.
    QString decimals = QString::number(magnitude % Currency::kScale).rightJustified(4, u'0');
    while (decimals.endsWith(u'0')) {
        decimals.chop(1);
    }
    return decimals.isEmpty() ? out : out + decimalPoint + decimals;
}

QString Str(const Variant& value) {
    QString text;
    switch (value.type()) {
        case vbNull:
            raiseError(err::InvalidUseOfNull);
        case vbEmpty:
            text = QStringLiteral("0");
            break;
        case vbBoolean:
        case vbDate:
            return CStr(value);
        case vbString:
            return Str(CDbl(value));
        case vbByte:
        case vbInteger:
        case vbLong:
            text = QString::number(CLng(value));
            break;
        case vbSingle:
            text = realText(value.asSingle(), 7, u'.');
            break;
        case vbDouble:
            text = realText(value.asDouble(), 15, u'.');
            break;
        case vbCurrency:
            text = currencyText(value.asCurrency(), u'.');
            break;
        case vbObject:
            raiseError(err::TypeMismatch);
    }
    return text.startsWith(u'-') ? text : u' ' + text;
}

QString formatFixed(double value, int decimals) {
    decimals = std::max(0, decimals);
    const ParsedNumber d = decimalOf(value, 15);
    const int exponent = d.digitCount - 1 + d.exponent;  // of the first digit
    // One digit for every place from the highest whole one down to the last decimal shown.
    std::string places;
    // Example: 2.345 with 2 decimals has digits "2345" and first exponent 0, so places 0 down to
    // -2 give "234"; places outside the digits read as 0.
    for (int place = std::max(exponent, 0); place >= -decimals; --place) {
        const int i = exponent - place;
        places += i >= 0 && i < d.digitCount ? d.digits[i] : '0';
    }
    // Index of the first digit not shown: 3 here, the "5", so "234" becomes "235".
    const int dropped = exponent + decimals + 1;
    if (dropped >= 0 && dropped < d.digitCount && d.digits[dropped] >= '5') {
        int i = static_cast<int>(places.size()) - 1;
        // Carries through nines, prepending "1" when all are nines: 9.996 with 2 decimals gives
        // "1000", written "10.00".
        for (; i >= 0 && places[i] == '9'; --i) {
            places[i] = '0';
        }
        i >= 0 ? void(++places[i]) : void(places.insert(places.begin(), '1'));
    }
    // -0.001 with 2 decimals rounds to all zeros and so gets no minus sign.
    const bool zero = places.find_first_not_of('0') == std::string::npos;
    const auto wholeDigits = places.size() - decimals;
    QString out = value < 0 && !zero ? QStringLiteral("-") : QString();
    out += QLatin1StringView(places.data(), wholeDigits);
    if (decimals > 0) {
        out += currentLocaleInfo().decimalPoint +
               QLatin1StringView(places.data() + wholeDigits, decimals);
    }
    return out;
}

QString Hex(const Variant& value) {
    switch (value.type()) {
        case vbNull:
            raiseError(err::InvalidUseOfNull);
        case vbByte:
        case vbInteger:
        case vbBoolean:
            // Byte, Integer and Boolean pass through 16 bits, so an Integer -1 gives "FFFF"; the
            // rest pass through 32 bits, so a Long -1 gives "FFFFFFFF".
            return QString::number(static_cast<std::uint16_t>(CInt(value)), 16).toUpper();
        default:
            return QString::number(static_cast<std::uint32_t>(CLng(value)), 16).toUpper();
    }
}

}  // namespace platform
