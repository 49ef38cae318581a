/*
 * Converts between Variant and the values stored for the twelve field type codes, and gives each
 * type's size and its DDL names. toStorage coerces through the runtime's conversions and checks
 * length limits. It stores booleans as -1 or 0, currency as its scaled integer, dates as their
 * serial and binary text as bytes. fromStorage reverses this by type and turns an invalid or null
 * stored value into Null.
 */
#include "platform/dao/field_types.h"

#include <QHash>

#include "platform/dao/engine_errors.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

// One character above 255 switches the whole text to UTF-8, so "é" gives one byte and "€" gives
// three.
QByteArray textBytes(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() > 255)
            return text.toUtf8();
    }
    return text.toLatin1();
}

// Strings are taken as they are, and any other value goes through CStr.
QString asText(const Variant& v) {
    return v.isString() ? v.asString() : CStr(v);
}

}  // namespace

bool isValidType(int type) {
    // The enum runs without gaps from dbBoolean to dbMemo, so a range test covers every code.
    return type >= dbBoolean && type <= dbMemo;
}

bool isLongType(int type) {
    return type == dbLongBinary || type == dbMemo;
}

// Long types and unknown codes give 0.
int fieldSize(int type, int size) {
    switch (type) {
        case dbBoolean:
        case dbByte:
            return 1;
        case dbInteger:
            return 2;
        case dbLong:
        case dbSingle:
            return 4;
        case dbCurrency:
        case dbDouble:
        case dbDate:
            return 8;
        case dbBinary:
        case dbText:
            // A given size is capped at 255, and a size of 0 or less takes the default, so
            // (dbText, 300) gives 255, (dbText, 0) gives 50 and (dbBinary, 0) gives 255.
            return size > 0 ? std::min(size, 255) : (type == dbText ? 50 : 255);
        default:
            return 0;
    }
}

std::optional<int> typeFromDdlName(const QString& name) {
    static const QHash<QString, int> names = {
        {"BIT", dbBoolean},
        {"YESNO", dbBoolean},
        {"LOGICAL", dbBoolean},
        {"BOOLEAN", dbBoolean},
        {"BYTE", dbByte},
        {"TINYINT", dbByte},
        {"INTEGER1", dbByte},
        {"SHORT", dbInteger},
        {"SMALLINT", dbInteger},
        {"INTEGER2", dbInteger},
        {"LONG", dbLong},
        {"INTEGER", dbLong},
        {"INT", dbLong},
        {"INTEGER4", dbLong},
        {"CURRENCY", dbCurrency},
        {"MONEY", dbCurrency},
        {"SINGLE", dbSingle},
        {"REAL", dbSingle},
        {"FLOAT4", dbSingle},
        {"DOUBLE", dbDouble},
        {"FLOAT", dbDouble},
        {"FLOAT8", dbDouble},
        {"NUMBER", dbDouble},
        {"NUMERIC", dbDouble},
        {"DATETIME", dbDate},
        {"DATE", dbDate},
        {"TIME", dbDate},
        {"TIMESTAMP", dbDate},
        {"BINARY", dbBinary},
        {"VARBINARY", dbBinary},
        {"TEXT", dbText},
        {"VARCHAR", dbText},
        {"CHAR", dbText},
        {"ALPHANUMERIC", dbText},
        {"STRING", dbText},
        {"LONGBINARY", dbLongBinary},
        {"OLEOBJECT", dbLongBinary},
        {"GENERAL", dbLongBinary},
        {"IMAGE", dbLongBinary},
        {"MEMO", dbMemo},
        {"LONGTEXT", dbMemo},
        {"LONGCHAR", dbMemo},
        {"NOTE", dbMemo},
    };
    // Upper-casing the name makes the lookup case-insensitive, so "Text" and "text" both find
    // dbText.
    const auto it = names.constFind(name.toUpper());
    return it == names.constEnd() ? std::nullopt : std::optional<int>(*it);
}

QVariant toStorage(int type, int size, const QString& fieldName, const Variant& value) {
    // Null and Empty both store an invalid QVariant before the object test is reached; any other
    // object value raises a type mismatch.
    if (value.isNull() || value.isEmpty()) {
        return QVariant();
    }
    if (value.type() == vbObject) {
        raiseError(err::TypeMismatch);
    }
    switch (type) {
        case dbBoolean:
            // The integer types widen to qlonglong, and True stores -1.
            return QVariant(static_cast<qlonglong>(CBool(value) ? -1 : 0));
        case dbByte:
            return QVariant(static_cast<qlonglong>(CByte(value)));
        case dbInteger:
            return QVariant(static_cast<qlonglong>(CInt(value)));
        case dbLong:
            return QVariant(static_cast<qlonglong>(CLng(value)));
        case dbCurrency:
            return QVariant(static_cast<qlonglong>(CCur(value).scaled));
        case dbSingle:
            return QVariant(static_cast<double>(CSng(value)));
        case dbDouble:
            return QVariant(CDbl(value));
        case dbDate: {
            const double serial = CDate(value).serial;
            // A date whose serial falls outside the valid range raises Overflow instead of being
            // stored.
            if (!isValidDateSerial(serial))
                raiseError(err::Overflow);
            return QVariant(serial);
        }
        case dbText: {
            const QString text = asText(value);
            // Text length is counted in characters, so 60 characters in a Text field of size 0
            // exceed the default 50 and raise FieldTooSmall.
            if (text.size() > fieldSize(dbText, size))
                raiseEngine(eng::FieldTooSmall, fieldName);
            return QVariant(text);
        }
        case dbMemo:
            return QVariant(asText(value));
        case dbBinary: {
            const QByteArray bytes = textBytes(asText(value));
            // Binary length is counted in bytes after textBytes, so 100 characters that need UTF-8
            // can exceed 255 bytes.
            if (bytes.size() > fieldSize(dbBinary, size))
                raiseEngine(eng::FieldTooSmall, fieldName);
            return QVariant(bytes);
        }
        default:
            // Long Binary and any other code store the text as bytes with no length check.
            return QVariant(textBytes(asText(value)));
    }
}

Variant fromStorage(int type, const QVariant& stored) {
    if (!stored.isValid() || stored.isNull()) {
        return Variant::null();
    }
    switch (type) {
        case dbBoolean:
            return Variant(stored.toLongLong() != 0);
        case dbByte:
            return Variant(static_cast<std::uint8_t>(stored.toLongLong()));
        case dbInteger:
            return Variant(static_cast<std::int16_t>(stored.toLongLong()));
        case dbLong:
            return Variant(static_cast<std::int32_t>(stored.toLongLong()));
        case dbCurrency:
            return Variant(Currency::fromScaled(stored.toLongLong()));
        case dbSingle:
            return Variant(static_cast<float>(stored.toDouble()));
        case dbDouble:
            return Variant(stored.toDouble());
        case dbDate:
            return Variant(Date{stored.toDouble()});
        case dbText:
        case dbMemo:
            // Stored text may come back as bytes, which are read as UTF-8; any other stored value
            // goes through toString.
            return Variant(stored.metaType().id() == QMetaType::QByteArray
                               ? QString::fromUtf8(stored.toByteArray())
                               : stored.toString());
        default:
            // Each byte is read as one Latin-1 character, which restores the original text only
            // when textBytes stored it as Latin-1.
            return Variant(QString::fromLatin1(storedBytes(stored)));
    }
}

QByteArray storedBytes(const QVariant& stored) {
    // A string value counts as its UTF-8 bytes, so a text of 3 "€" characters measures 9.
    return stored.metaType().id() == QMetaType::QString ? stored.toString().toUtf8()
                                                        : stored.toByteArray();
}

}  // namespace platform::dao
