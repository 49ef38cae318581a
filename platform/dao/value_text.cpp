/*
 * Turns a Variant into the same text in every locale, chosen by its type. Currency and Date are
 * built digit by digit by the helpers below, and strings of binary field types become hexadecimal.
 */
#include "platform/dao/value_text.h"

#include "platform/dao/field_types.h"
#include "platform/runtime/date_value.h"

namespace platform::dao {

namespace {

QString currencyText(std::int64_t s) {
    // Taking the magnitude in unsigned arithmetic keeps the most negative value representable.
    // Example: -12345 gives 1 whole and fraction 2345, so -1.2345; 15000 gives 1.5 once trailing
    // zeros go; 20000 gives 2.
    const quint64 mag = s < 0 ? 0 - static_cast<quint64>(s) : static_cast<quint64>(s);
    QString text = QString::number(mag / 10000);
    QString frac = QStringLiteral("%1").arg(mag % 10000, 4, 10, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    if (!frac.isEmpty())
        text += QLatin1Char('.') + frac;
    return s < 0 ? QLatin1Char('-') + text : text;
}

QString dateText(double serial) {
    const DateParts p = splitDate(serial);
    QString text = QStringLiteral("%1-%2-%3")
                       .arg(p.year, 4, 10, QLatin1Char('0'))
                       .arg(p.month, 2, 10, QLatin1Char('0'))
                       .arg(p.day, 2, 10, QLatin1Char('0'));
    // A time of exactly midnight prints the date alone.
    if (p.hour != 0 || p.minute != 0 || p.second != 0) {
        text += QStringLiteral(" %1:%2:%3")
                    .arg(p.hour, 2, 10, QLatin1Char('0'))
                    .arg(p.minute, 2, 10, QLatin1Char('0'))
                    .arg(p.second, 2, 10, QLatin1Char('0'));
    }
    return text;
}

}  // namespace

QString valueToText(const Variant& v, int fieldType) {
    switch (v.type()) {
        case vbBoolean:
            return v.asBool() ? QStringLiteral("True") : QStringLiteral("False");
        case vbByte:
            return QString::number(v.asByte());
        case vbInteger:
            return QString::number(v.asInteger());
        case vbLong:
            return QString::number(v.asLong());
        case vbSingle:
            // Single uses seven significant digits and Double fifteen; QString::number writes '.'
            // as the decimal point whatever the locale.
            return QString::number(static_cast<double>(v.asSingle()), 'g', 7);
        case vbDouble:
            return QString::number(v.asDouble(), 'g', 15);
        case vbCurrency:
            return currencyText(v.asCurrency().scaled);
        case vbDate:
            return dateText(v.asDate().serial);
        case vbString:
            // For binary fields the string carries one byte per character, so its Latin-1 bytes
            // are hex-encoded: "AB" becomes 4142.
            if (fieldType == dbBinary || fieldType == dbLongBinary) {
                return QString::fromLatin1(v.asString().toLatin1().toHex());
            }
            return v.asString();
        // Every type not listed above gives empty text.
        default:
            return {};
    }
}

}  // namespace platform::dao
