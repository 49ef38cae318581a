#include "platform/dao/field_types.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/dao/engine_errors.h"
#include "platform/dao/value.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

const QDate kEpoch(1899, 12, 30);

double parseNumber(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    double d = QLocale::system().toDouble(t, &ok);
    if (!ok) {
        d = QLocale::c().toDouble(t, &ok);
    }
    if (!ok || !std::isfinite(d)) {
        raiseError(err::TypeMismatch);
    }
    return d;
}

std::optional<double> parseDate(const QString& text) {
    const QString t = text.trimmed();
    for (const auto format : {Qt::ISODate, Qt::ISODateWithMs}) {
        const QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid()) {
            const double days = static_cast<double>(kEpoch.daysTo(dt.date()));
            return days + dt.time().msecsSinceStartOfDay() / 86400000.0;
        }
    }
    const QDateTime spaced = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (spaced.isValid()) {
        return static_cast<double>(kEpoch.daysTo(spaced.date())) +
               spaced.time().msecsSinceStartOfDay() / 86400000.0;
    }
    return std::nullopt;
}

// Any value as a double, the way a numeric field reads it.
double asNumber(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        return static_cast<double>(v.value<Currency>().scaled) / 10000.0;
    }
    if (v.metaType() == QMetaType::fromType<DateValue>()) {
        return v.value<DateValue>().days;
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool: return v.toBool() ? -1.0 : 0.0;
    case QMetaType::QString: return parseNumber(v.toString());
    case QMetaType::QByteArray: raiseError(err::TypeMismatch);
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) {
            raiseError(err::TypeMismatch);
        }
        return d;
    }
    }
}

// Rounds half to even and checks the range of an integer type.
qint64 asInteger(const QVariant& v, qint64 lo, qint64 hi) {
    if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int) {
        const qint64 n = v.toLongLong();
        if (n < lo || n > hi) {
            raiseError(err::Overflow);
        }
        return n;
    }
    const double r = std::nearbyint(asNumber(v));
    if (!(r >= static_cast<double>(lo) && r <= static_cast<double>(hi))) {
        raiseError(err::Overflow);
    }
    return static_cast<qint64>(r);
}

qint64 asCurrency(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        return v.value<Currency>().scaled;
    }
    if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int) {
        const qint64 n = v.toLongLong();
        if (n > std::numeric_limits<qint64>::max() / 10000 ||
            n < std::numeric_limits<qint64>::min() / 10000) {
            raiseError(err::Overflow);
        }
        return n * 10000;
    }
    const double r = std::nearbyint(asNumber(v) * 10000.0);
    if (!(r > -9.2233720368547758e18 && r < 9.2233720368547758e18)) {
        raiseError(err::Overflow);
    }
    return static_cast<qint64>(r);
}

double asDate(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        return static_cast<double>(kEpoch.daysTo(dt.date())) +
               dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    if (v.metaType().id() == QMetaType::QDate) {
        return static_cast<double>(kEpoch.daysTo(v.toDate()));
    }
    if (v.metaType().id() == QMetaType::QString) {
        if (const auto d = parseDate(v.toString())) {
            return *d;
        }
    }
    const double d = asNumber(v);
    // The engine's calendar: years 100 to 9999.
    if (d < -657434.0 || d >= 2958466.0) {
        raiseError(err::Overflow);
    }
    return d;
}

bool asBoolean(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        for (const auto* yes : {"true", "yes", "on"}) {
            if (t.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) return true;
        }
        for (const auto* no : {"false", "no", "off"}) {
            if (t.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) return false;
        }
    }
    return asNumber(v) != 0.0;
}

QByteArray asBytes(const QVariant& v) {
    return v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

QString asText(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QByteArray) {
        return QString::fromUtf8(v.toByteArray());
    }
    if (v.metaType().id() == QMetaType::QString) {
        return v.toString();
    }
    return valueToText(v);
}

}  // namespace

bool isValidType(int type) { return type >= dbBoolean && type <= dbMemo; }

bool isLongType(int type) { return type == dbLongBinary || type == dbMemo; }

int fieldSize(int type, int size) {
    switch (type) {
    case dbBoolean:
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong:
    case dbSingle: return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate: return 8;
    case dbBinary:
    case dbText: return size > 0 ? std::min(size, 255) : (type == dbText ? 50 : 255);
    default: return 0;
    }
}

QString sqliteDeclaration(int type) {
    switch (type) {
    case dbBoolean:
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbCurrency: return QStringLiteral("INT");
    case dbSingle:
    case dbDouble:
    case dbDate: return QStringLiteral("REAL");
    case dbText:
    case dbMemo: return QStringLiteral("TEXT");
    default: return QStringLiteral("BLOB");
    }
}

std::optional<int> typeFromDdlName(const QString& name) {
    static const QHash<QString, int> names = {
        {"BIT", dbBoolean},         {"YESNO", dbBoolean},       {"LOGICAL", dbBoolean},
        {"BOOLEAN", dbBoolean},     {"BYTE", dbByte},           {"TINYINT", dbByte},
        {"INTEGER1", dbByte},       {"SHORT", dbInteger},       {"SMALLINT", dbInteger},
        {"INTEGER2", dbInteger},    {"LONG", dbLong},           {"INTEGER", dbLong},
        {"INT", dbLong},            {"INTEGER4", dbLong},       {"CURRENCY", dbCurrency},
        {"MONEY", dbCurrency},      {"SINGLE", dbSingle},       {"REAL", dbSingle},
        {"FLOAT4", dbSingle},       {"DOUBLE", dbDouble},       {"FLOAT", dbDouble},
        {"FLOAT8", dbDouble},       {"NUMBER", dbDouble},       {"NUMERIC", dbDouble},
        {"DATETIME", dbDate},       {"DATE", dbDate},           {"TIME", dbDate},
        {"TIMESTAMP", dbDate},      {"BINARY", dbBinary},       {"VARBINARY", dbBinary},
        {"TEXT", dbText},           {"VARCHAR", dbText},        {"CHAR", dbText},
        {"ALPHANUMERIC", dbText},   {"STRING", dbText},         {"LONGBINARY", dbLongBinary},
        {"OLEOBJECT", dbLongBinary}, {"GENERAL", dbLongBinary}, {"IMAGE", dbLongBinary},
        {"MEMO", dbMemo},           {"LONGTEXT", dbMemo},       {"LONGCHAR", dbMemo},
        {"NOTE", dbMemo},
    };
    const auto it = names.constFind(name.toUpper());
    return it == names.constEnd() ? std::nullopt : std::optional<int>(*it);
}

QVariant toStorage(int type, int size, const QString& fieldName, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return QVariant();
    }
    switch (type) {
    case dbBoolean: return QVariant(static_cast<qlonglong>(asBoolean(value) ? -1 : 0));
    case dbByte: return QVariant(static_cast<qlonglong>(asInteger(value, 0, 255)));
    case dbInteger: return QVariant(static_cast<qlonglong>(asInteger(value, -32768, 32767)));
    case dbLong:
        return QVariant(static_cast<qlonglong>(asInteger(value, -2147483648LL, 2147483647LL)));
    case dbCurrency: return QVariant(static_cast<qlonglong>(asCurrency(value)));
    case dbSingle: {
        const double d = asNumber(value);
        if (std::fabs(d) > FLT_MAX) {
            raiseError(err::Overflow);
        }
        return QVariant(static_cast<double>(static_cast<float>(d)));
    }
    case dbDouble: return QVariant(asNumber(value));
    case dbDate: return QVariant(asDate(value));
    case dbText: {
        const QString text = asText(value);
        if (text.size() > fieldSize(dbText, size)) {
            raiseEngine(eng::FieldTooSmall, fieldName);
        }
        return QVariant(text);
    }
    case dbMemo: return QVariant(asText(value));
    case dbBinary: {
        const QByteArray bytes = asBytes(value);
        if (bytes.size() > fieldSize(dbBinary, size)) {
            raiseEngine(eng::FieldTooSmall, fieldName);
        }
        return QVariant(bytes);
    }
    default: return QVariant(asBytes(value));
    }
}

QVariant fromStorage(int type, const QVariant& stored) {
    if (!stored.isValid() || stored.isNull()) {
        return QVariant();
    }
    switch (type) {
    case dbBoolean: return QVariant(stored.toLongLong() != 0);
    case dbByte:
    case dbInteger:
    case dbLong: return QVariant(static_cast<int>(stored.toLongLong()));
    case dbCurrency: return QVariant::fromValue(Currency{stored.toLongLong()});
    case dbSingle: return QVariant(static_cast<float>(stored.toDouble()));
    case dbDouble: return QVariant(stored.toDouble());
    case dbDate: return QVariant::fromValue(DateValue{stored.toDouble()});
    case dbText:
    case dbMemo: return QVariant(asText(stored));
    default: return QVariant(asBytes(stored));
    }
}

QString valueToText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        const qint64 s = value.value<Currency>().scaled;
        const quint64 mag = s < 0 ? 0 - static_cast<quint64>(s) : static_cast<quint64>(s);
        QString text = QString::number(mag / 10000);
        QString frac = QStringLiteral("%1").arg(mag % 10000, 4, 10, QLatin1Char('0'));
        while (frac.endsWith(QLatin1Char('0'))) {
            frac.chop(1);
        }
        if (!frac.isEmpty()) {
            text += QLatin1Char('.') + frac;
        }
        return s < 0 ? QLatin1Char('-') + text : text;
    }
    if (value.metaType() == QMetaType::fromType<DateValue>()) {
        const double days = value.value<DateValue>().days;
        const double whole = std::floor(days);
        const QDate date = kEpoch.addDays(static_cast<qint64>(whole));
        const int ms = static_cast<int>(std::llround((days - whole) * 86400000.0) % 86400000);
        const QString d = date.toString(QStringLiteral("yyyy-MM-dd"));
        return ms == 0 ? d : d + QLatin1Char(' ') + QTime::fromMSecsSinceStartOfDay(ms).toString(
                                                        QStringLiteral("HH:mm:ss"));
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Float: return QString::number(value.toFloat(), 'g', 7);
    default: return value.toString();
    }
}

}  // namespace platform::dao
