/*
 * Turns Jet column definitions and raw short values into the engine's field types and Variants.
 * engineField picks a field type and size per column, or nullopt for a type it does not carry;
 * shortValue decodes a raw value by the same type code, returning a Variant with an empty message,
 * or a null or approximate Variant with a message saying why. Numeric columns that fit Currency
 * are decoded exactly from their text, others as double.
 */
#include "platform/dao/jet_file/jet_values.h"

#include <cstring>

#include "platform/dao/field_types.h"
#include "platform/dao/jet_file/jet_stream.h"
#include "platform/dao/jet_file/jet_text.h"

namespace platform::dao::jet {

namespace {

constexpr int kGuidText = 38;  // {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}

// By this rule Currency takes four decimals and up to 14 integer digits: precision 18 scale 4
// fits, precision 19 scale 2 (17 integer digits) does not.
bool decimalFitsCurrency(const JetColumn& c) {
    return c.scale <= 4 && c.precision - c.scale <= 14;
}

template <typename T>
std::optional<T> fixed(QByteArrayView raw) {
    if (raw.size() != static_cast<qsizetype>(sizeof(T))) {
        return std::nullopt;
    }
    T v{};
    std::memcpy(&v, raw.data(), sizeof v);
    return v;
}

// Decimal text ("-12.5000") as ten-thousandths, exactly; nullopt when it has more decimals
// or is out of range.
std::optional<std::int64_t> scaledDecimal(const QString& text) {
    // For "-12.5000" the sign is noted and removed, whole is "12", decimals "5000" trim to "5" and
    // pad back to "5000", so digits is "125000" and the result -125000.
    QString t = text.trimmed();
    const bool negative = t.startsWith(u'-');
    if (negative || t.startsWith(u'+')) {
        t.remove(0, 1);
    }
    const qsizetype point = t.indexOf(u'.');
    QString whole = point < 0 ? t : t.left(point);
    QString decimals = point < 0 ? QString() : t.mid(point + 1);
    while (decimals.endsWith(u'0')) decimals.chop(1);
    // Rejects more than four significant decimals and texts without digits such as "" or "."; ".5"
    // passes with an empty whole part.
    if (decimals.size() > 4 || (whole.isEmpty() && decimals.isEmpty())) {
        return std::nullopt;
    }
    const QString digits = whole + decimals.leftJustified(4, u'0');
    bool ok = false;
    // toULongLong fails on any non-digit, such as an exponent or a second sign, which sends the
    // text to the double path.
    const qulonglong v = digits.isEmpty() ? 0 : digits.toULongLong(&ok);
    if ((!digits.isEmpty() && !ok) || v > static_cast<qulonglong>(INT64_MAX)) {
        return std::nullopt;
    }
    return negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
}

// Whether two decimal texts name the same number (trailing zeros and signs aside).
QString normalDecimal(QString t) {
    t = t.trimmed();
    if (t.startsWith(u'+')) t.remove(0, 1);
    const bool negative = t.startsWith(u'-');
    if (negative) t.remove(0, 1);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    while (t.size() > 1 && t.startsWith(u'0') && t[1] != u'.') t.remove(0, 1);
    // "-0.00" loses its sign and trims to "0", so it equals "0"; leading zeros go unless a point
    // follows, so "007.50" becomes "7.5".
    return (negative && t != QStringLiteral("0") ? QStringLiteral("-") : QString()) + t;
}

CarriedValue decimalValue(const JetColumn& c, QByteArrayView raw) {
    const QString text = QString::fromUtf8(raw);
    // A text with more than four decimals in a fitting column falls through to the double path.
    if (decimalFitsCurrency(c)) {
        if (const auto scaled = scaledDecimal(text)) {
            return {Variant(Currency::fromScaled(*scaled)), {}};
        }
    }
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok) {
        return {Variant::null(), QStringLiteral("decimal %1 is no number").arg(text)};
    }
    // Formatting back with the column's scale and comparing normalised texts detects lost digits:
    // "12345678901234567890" at scale 0 returns as "12345678901234567168", so a message reports
    // the value kept.
    const QString back = normalDecimal(QString::number(d, 'f', std::max(c.scale, 0)));
    if (back != normalDecimal(text)) {
        return {Variant(d), QStringLiteral("decimal %1 kept as %2").arg(text, QString::number(d, 'g', 17))};
    }
    return {Variant(d), {}};
}

}  // namespace

std::optional<EngineField> engineField(const JetColumn& c, int version) {
    switch (c.type) {
        case jt::Boolean:
        case jt::Byte:
        case jt::Integer:
        case jt::Long:
        case jt::Currency:
        case jt::Single:
        case jt::Double:
        case jt::DateTime:
        case jt::Ole:
        case jt::Memo:
            return EngineField{c.type, fieldSize(c.type, 0)};
        case jt::Binary:
            return EngineField{dbBinary, std::clamp(c.size, 1, 255)};
        case jt::Text:
            // Jet 4 stores two bytes per character, so size 100 becomes 50 characters; the clamp
            // keeps sizes within 1 to 255.
            return EngineField{dbText, std::clamp(version == 4 ? c.size / 2 : c.size, 1, 255)};
        case jt::ReplicationId:
            return EngineField{dbText, kGuidText};
        case jt::Numeric:
            // Same rule as decimalValue, so a field's type and its values agree.
            return decimalFitsCurrency(c) ? EngineField{dbCurrency, fieldSize(dbCurrency, 0)}
                                          : EngineField{dbDouble, fieldSize(dbDouble, 0)};
        default:
            return std::nullopt;
    }
}

CarriedValue shortValue(const JetColumn& c, int version, QByteArrayView raw) {
    const auto wrongSize = [&] {
        return CarriedValue{Variant::null(),
                            QStringLiteral("%1 bytes do not form a value of type %2")
                                .arg(raw.size())
                                .arg(c.type)};
    };
    switch (c.type) {
        case jt::Boolean:
            if (raw.size() != 1) return wrongSize();
            return {Variant(raw[0] != 0), {}};
        case jt::Byte:
            if (auto v = fixed<std::uint8_t>(raw)) return {Variant(*v), {}};
            return wrongSize();
        case jt::Integer:
            if (auto v = fixed<std::int16_t>(raw)) return {Variant(*v), {}};
            return wrongSize();
        case jt::Long:
            if (auto v = fixed<std::int32_t>(raw)) return {Variant(*v), {}};
            return wrongSize();
        case jt::Currency:
            // The raw 64-bit count of ten-thousandths: never through a double.
            if (auto v = fixed<std::int64_t>(raw)) return {Variant(Currency::fromScaled(*v)), {}};
            return wrongSize();
        case jt::Single:
            if (auto v = fixed<float>(raw)) return {Variant(*v), {}};
            return wrongSize();
        case jt::Double:
            if (auto v = fixed<double>(raw)) return {Variant(*v), {}};
            return wrongSize();
        case jt::DateTime:
            if (auto v = fixed<double>(raw)) return {Variant(Date{*v}), {}};
            return wrongSize();
        case jt::Binary:
            // The engine takes binary values as text of one character per byte.
            return {Variant(QString::fromLatin1(raw.data(), raw.size())), {}};
        case jt::Text:
            return {Variant(JetTextDecoder::decode(version, raw)), {}};
        case jt::ReplicationId:
            return {Variant(QString::fromUtf8(raw)), {}};
        case jt::Numeric:
            return decimalValue(c, raw);
        default:
            return {Variant::null(), QStringLiteral("type %1 has no field type here").arg(c.type)};
    }
}

}  // namespace platform::dao::jet
