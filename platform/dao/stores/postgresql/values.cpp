/*
 * Converts between engine storage values and the server's forms. naturalType picks the type a
 * value is sent as, encodeParameter writes the big-endian binary form for a prepared place's type
 * or refuses a value that does not fit, and decodeResult parses a column's text form back into a
 * whole number, double, byte array or string. A refusal from encodeParameter is the signal for the
 * statement to be prepared again with the value's natural type.
 */
#include "platform/dao/stores/postgresql/values.h"

#include <libpq-fe.h>

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/runtime/error.h"

namespace platform::dao::postgresql {

namespace {

// Only these integer-like types count as whole; a qulonglong or a string of digits does not.
bool isWhole(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UChar:
        case QMetaType::UInt:
            return true;
        default:
            return false;
    }
}

// The engine stores a Boolean as -1 or 0.
qint64 wholeOf(const QVariant& value) {
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    return value.toLongLong();
}

bool isFloating(const QVariant& value) {
    return value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float;
}

template <typename T>
QByteArray bigEndian(T number) {
    QByteArray bytes(sizeof(T), Qt::Uninitialized);
    qToBigEndian(number, bytes.data());
    return bytes;
}

// The binary float8 form is the IEEE bits in network byte order, so the double's bits are copied
// into an integer and sent big-endian.
QByteArray doubleBytes(double number) {
    quint64 bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    return bigEndian(bits);
}

// The server writes the special values as these words, so they are matched before the general
// parse.
double parseDouble(const QByteArray& text) {
    if (text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    return text.toDouble();
}

}  // namespace

TypeId naturalType(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return type::Unknown;
    if (isWhole(value)) {
        const qint64 n = wholeOf(value);
        // The smallest type that holds the number: 7 and a Boolean true (-1) go as Int4, while
        // 3000000000 is past qint32's maximum of 2147483647 and goes as Int8.
        return n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max()
                   ? type::Int4
                   : type::Int8;
    }
    if (isFloating(value))
        return type::Float8;
    if (value.metaType().id() == QMetaType::QByteArray)
        return type::Bytea;
    return type::Text;
}

// Int8 takes any whole value, while Int4 takes only one that fits 32 bits; so 3000000000 bound to
// a place prepared as Int4 is refused.
bool encodeParameter(const QVariant& value, TypeId type, QByteArray* out) {
    const bool whole = isWhole(value);
    switch (type) {
        case type::Int8:
            if (!whole)
                return false;
            *out = bigEndian(static_cast<qint64>(wholeOf(value)));
            return true;
        case type::Int4:
            if (naturalType(value) != type::Int4)
                return false;
            *out = bigEndian(static_cast<qint32>(wholeOf(value)));
            return true;
        // A whole number is widened to a double here rather than refused, so 5 fits a Float8
        // place.
        case type::Float8:
            if (!whole && !isFloating(value))
                return false;
            *out = doubleBytes(whole ? static_cast<double>(wholeOf(value)) : value.toDouble());
            return true;
        case type::Bytea:
            if (value.metaType().id() != QMetaType::QByteArray)
                return false;
            *out = value.toByteArray();
            return true;
        case type::Text:
        case type::Varchar:
            // Any value whose natural type is Text, not only a string, is written as its toString
            // in UTF-8.
            if (naturalType(value) != type::Text)
                return false;
            *out = value.toString().toUtf8();
            return true;
        default:
            return false;
    }
}

QVariant decodeResult(const char* text, int length, TypeId type) {
    // fromRawData does not copy, so bytes is valid only while text is; every branch converts or
    // copies before returning.
    const QByteArray bytes = QByteArray::fromRawData(text, length);
    switch (type) {
        case type::Int8:
        case type::Int4:
        case type::Int2:
        case type::Oid:
            return QVariant(bytes.toLongLong());
        case type::Bool:
            // The server's text form of a Boolean is "t" or "f"; this gives 1 or 0, not the
            // engine's -1.
            return QVariant(static_cast<qlonglong>(bytes == "t" ? 1 : 0));
        case type::Float4:
        case type::Float8:
            return QVariant(parseDouble(bytes));
        case type::Numeric: {
            bool whole = false;
            // A numeric such as "42" stays a whole number, while "4.5" fails the integer parse and
            // becomes a double.
            const qlonglong n = bytes.toLongLong(&whole);
            return whole ? QVariant(n) : QVariant(parseDouble(bytes));
        }
        case type::Bytea: {
            size_t size = 0;
            // The text form of bytea is escaped; PQunescapeBytea returns a new buffer, copied into
            // value and then freed.
            unsigned char* raw =
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
            if (raw == nullptr)
                raiseError(err::OutOfMemory);
            QByteArray value(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(size));
            PQfreemem(raw);
            return QVariant(value);
        }
        default:
            return QVariant(QString::fromUtf8(text, length));
    }
}

}  // namespace platform::dao::postgresql
