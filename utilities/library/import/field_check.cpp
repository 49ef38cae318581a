#include "utilities/library/import/field_check.h"

#include "platform/dao/field_types.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/end_program.h"
#include "platform/runtime/error.h"
#include "utilities/errors/show_error.h"

namespace utilities {

namespace dao = platform::dao;
using platform::Variant;

namespace {

const QString kInvalid = QStringLiteral("INVALID DATA TYPE IN FIELD ");

// A value that is no number, or one outside the type's range, is a refusal, not a fault.
bool isConversionFailure(std::int32_t number) {
    return number == platform::err::TypeMismatch || number == platform::err::Overflow;
}

// Converts with `convert`; false when the value is not of the type.
template <class Convert>
bool converts(const QString& value, Convert convert) {
    try {
        convert(Variant(value));
        return true;
    } catch (const platform::RuntimeError& e) {
        if (!isConversionFailure(e.number())) {
            throw;
        }
        return false;
    }
}

// Boolean and Byte: the 16-bit conversion, then a range of their own whose failure replaces
// what the line gathered so far.
std::int16_t checkSmallInteger(const QString& value, const QString& name, QString& error,
                               std::int16_t low, std::int16_t high) {
    std::int16_t number = 0;
    if (!converts(value, [&](const Variant& v) { number = platform::CInt(v); })) {
        error += kInvalid + name;
        return kFieldInvalid;
    }
    if (number < low || number > high) {
        error = kInvalid + name;
        return kFieldInvalid;
    }
    return kFieldValid;
}

template <class Convert>
std::int16_t checkNumber(const QString& value, const QString& name, QString& error,
                         Convert convert) {
    if (converts(value, convert)) {
        return kFieldValid;
    }
    error += kInvalid + name;
    return kFieldInvalid;
}

std::int16_t checkDate(QString& value, const QString& name, QString& error) {
    if (platform::IsDate(Variant(value))) {
        return kFieldValid;
    }
    const QString rewritten = strHyphenatedDate(value);
    if (platform::IsDate(Variant(rewritten))) {
        value = rewritten;
        return kFieldValid;
    }
    error += kInvalid + name;
    return kFieldInvalid;
}

}  // namespace

QString strHyphenatedDate(const QString& strValue) {
    return strValue.left(2) + QLatin1Char('-') + strValue.mid(2, 2) + QLatin1Char('-') +
           strValue.right(4);
}

std::int16_t intCheckFieldData(std::int16_t intType, std::int16_t intSize, const QString& strName,
                               QString& strValue, QString& strError) {
    if (strValue.isEmpty()) {
        return kFieldSkipped;
    }
    try {
        switch (intType) {
            case dao::dbBoolean:
                return checkSmallInteger(strValue, strName, strError, -1, 0);
            case dao::dbByte:
                return checkSmallInteger(strValue, strName, strError, 0, 255);
            case dao::dbInteger:
                return checkNumber(strValue, strName, strError, platform::CInt);
            case dao::dbLong:
                return checkNumber(strValue, strName, strError, platform::CLng);
            case dao::dbCurrency:
                return checkNumber(strValue, strName, strError, platform::CCur);
            case dao::dbSingle:
                return checkNumber(strValue, strName, strError, platform::CSng);
            case dao::dbDouble:
                return checkNumber(strValue, strName, strError, platform::CDbl);
            case dao::dbDate:
                return checkDate(strValue, strName, strError);
            case dao::dbText:
                if (intSize != 0 && strValue.size() > intSize) {
                    strError += QStringLiteral("TEXT DATA TOO LONG IN FIELD ") + strName;
                    return kFieldInvalid;
                }
                return kFieldValid;
            case dao::dbLongBinary:
            case dao::dbMemo:
                return kFieldValid;
            default:
                return kFieldSkipped;
        }
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), {}, {}, {});
        platform::EndProgram(1);
    }
}

platform::Boolean WriteDatatoField(const QString& strValue, std::int16_t intType,
                                   platform::dao::Recordset& rs, std::int16_t intPosition) {
    try {
        const Variant text(strValue);
        Variant value;
        switch (intType) {
            case dao::dbBoolean:
            case dao::dbByte:
            case dao::dbInteger:
                value = Variant(platform::CInt(text));
                break;
            case dao::dbLong:
                value = Variant(platform::CLng(text));
                break;
            case dao::dbCurrency:
                value = Variant(platform::CCur(text));
                break;
            case dao::dbSingle:
            case dao::dbDouble:
                value = Variant(platform::CDbl(text));
                break;
            case dao::dbDate:
                value = Variant(platform::CDate(text));
                break;
            case dao::dbText:
            case dao::dbLongBinary:
            case dao::dbMemo:
                value = text;
                break;
            default:
                return platform::vbTrue;
        }
        rs[intPosition].setValue(value);
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("WriteDatatoField"),
                  QStringLiteral("Error in WriteDatatoField "), QStringLiteral("Error"));
        return platform::vbFalse;
    }
}

}  // namespace utilities
