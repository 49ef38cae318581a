/*
 * Checks one text value against a destination field's type and size, then stores it converted as
 * the field holds it. intCheckFieldData picks a checker by type, and every numeric or date checker
 * goes through converts. converts calls fieldValue and turns a type mismatch or overflow into a
 * plain false, while any other runtime error goes up to intCheckFieldData's handler, which shows
 * it and ends the program. The six-argument pair lets the import convert once: the check hands
 * back the Variant and WriteDatatoField stores it unless it is empty.
 */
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

// The field name follows this prefix with no separator, and complaints are appended, so several
// refused fields of one line run together in one error text.
const QString kInvalid = QStringLiteral("INVALID DATA TYPE IN FIELD ");

// The value converted by type as the field stores it: Boolean, Byte and Integer as a 16-bit
// integer, Single and Double as a double. Empty for a type the import does not write. Raises
// 13 for text of another type and 6 outside the type's range.
Variant fieldValue(std::int16_t type, const QString& text) {
    const Variant value(text);
    switch (type) {
        case dao::dbBoolean:
        case dao::dbByte:
        case dao::dbInteger:
            // Boolean and Byte share the Integer conversion here; checkSmallInteger applies their
            // narrower ranges afterwards.
            return Variant(platform::CInt(value));
        case dao::dbLong:
            return Variant(platform::CLng(value));
        case dao::dbCurrency:
            return Variant(platform::CCur(value));
        case dao::dbSingle:
        case dao::dbDouble:
            return Variant(platform::CDbl(value));
        case dao::dbDate:
            return Variant(platform::CDate(value));
        case dao::dbText:
        case dao::dbLongBinary:
        case dao::dbMemo:
            return value;
        // Any other type code gives an empty Variant, which WriteDatatoField treats as nothing to
        // store.
        default:
            return {};
    }
}

// A value that is no number, or one outside the type's range, is a refusal, not a fault.
bool isConversionFailure(std::int32_t number) {
    return number == platform::err::TypeMismatch || number == platform::err::Overflow;
}

// Leaves the result in converted only on success. Only the two conversion refusals become false;
// every other runtime error is rethrown.
bool converts(std::int16_t type, const QString& text, Variant& converted) {
    try {
        if (type == dao::dbSingle) {
            platform::CSng(Variant(text));  // the range is the single's, the value stored a double
        }
        converted = fieldValue(type, text);
        return true;
    } catch (const platform::RuntimeError& e) {
        if (!isConversionFailure(e.number())) {
            // An error that is no verdict on the text goes on to intCheckFieldData, which treats
            // it as fatal for the whole program.
            throw;
        }
        return false;
    }
}

// Boolean and Byte: the 16-bit conversion, then a range of their own whose failure replaces
// what the line gathered so far.
std::int16_t checkSmallInteger(std::int16_t type, const QString& value, const QString& name,
                               QString& error, std::int16_t low, std::int16_t high,
                               Variant& converted) {
    if (!converts(type, value, converted)) {
        error += kInvalid + name;
        return kFieldInvalid;
    }
    // Boolean allows only -1 and 0, so the text "1" converts but is refused here. Byte allows 0 to
    // 255, so "256" passes CInt and is refused here. On this refusal converted still holds the
    // number, but the import writes only fields whose status is valid.
    const std::int16_t number = converted.asInteger();
    if (number < low || number > high) {
        error = kInvalid + name;
        return kFieldInvalid;
    }
    return kFieldValid;
}

std::int16_t checkNumber(std::int16_t type, const QString& value, const QString& name,
                         QString& error, Variant& converted) {
    if (converts(type, value, converted)) {
        return kFieldValid;
    }
    error += kInvalid + name;
    return kFieldInvalid;
}

// Tries the text as it stands, then its hyphenated reading. The caller's value is overwritten only
// when that second reading converts. Example: if "25121999" is refused, the retry uses
// "25-12-1999".
std::int16_t checkDate(QString& value, const QString& name, QString& error, Variant& converted) {
    if (converts(dao::dbDate, value, converted)) {
        return kFieldValid;
    }
    const QString rewritten = strHyphenatedDate(value);
    if (converts(dao::dbDate, rewritten, converted)) {
        value = rewritten;
        return kFieldValid;
    }
    error += kInvalid + name;
    return kFieldInvalid;
}

}  // namespace

// Takes the first two characters, the next two and the last four, with no check of length or
// digits. "25121999" gives "25-12-1999"; a short text such as "2512" gives "25-12-2512", because
// the pieces overlap.
QString strHyphenatedDate(const QString& strValue) {
    return strValue.left(2) + QLatin1Char('-') + strValue.mid(2, 2) + QLatin1Char('-') +
           strValue.right(4);
}

// Returns kFieldSkipped for empty text or an unhandled type, otherwise kFieldValid or
// kFieldInvalid. converted is cleared first, so a skipped field hands back an empty Variant rather
// than an earlier value.
std::int16_t intCheckFieldData(std::int16_t intType, std::int16_t intSize, const QString& strName,
                               QString& strValue, QString& strError, Variant& converted) {
    converted = Variant();
    // Empty text is neither checked nor complained about, and the import loop writes nothing to
    // that field.
    if (strValue.isEmpty()) {
        return kFieldSkipped;
    }
    try {
        switch (intType) {
            case dao::dbBoolean:
                return checkSmallInteger(intType, strValue, strName, strError, -1, 0, converted);
            case dao::dbByte:
                return checkSmallInteger(intType, strValue, strName, strError, 0, 255, converted);
            case dao::dbInteger:
            case dao::dbLong:
            case dao::dbCurrency:
            case dao::dbSingle:
            case dao::dbDouble:
                return checkNumber(intType, strValue, strName, strError, converted);
            case dao::dbDate:
                return checkDate(strValue, strName, strError, converted);
            case dao::dbText:
                // A size of 0 means no limit. Otherwise the length in characters is compared: with
                // size 50, a 51-character value is refused.
                if (intSize != 0 && strValue.size() > intSize) {
                    strError += QStringLiteral("TEXT DATA TOO LONG IN FIELD ") + strName;
                    return kFieldInvalid;
                }
                converted = Variant(strValue);
                return kFieldValid;
            case dao::dbLongBinary:
            case dao::dbMemo:
                converted = Variant(strValue);
                return kFieldValid;
            default:
                return kFieldSkipped;
        }
    } catch (const platform::RuntimeError& e) {
        // Only errors other than the two conversion refusals get here, rethrown by converts. They
        // end the program rather than refusing the field.
        ShowError(platform::errorNumber16(e.number()), {}, {}, {});
        platform::EndProgram(1);
    }
}

// For callers that want only the status and any rewritten date; the converted value is dropped.
std::int16_t intCheckFieldData(std::int16_t intType, std::int16_t intSize, const QString& strName,
                               QString& strValue, QString& strError) {
    Variant converted;
    return intCheckFieldData(intType, intSize, strName, strValue, strError, converted);
}

// An empty Variant, as handed back for a skipped field, is left unwritten and still counts as
// success. A failed write is shown and returns vbFalse instead of ending the program, so the
// import loop can log the line.
platform::Boolean WriteDatatoField(const Variant& converted, std::int16_t /*intType*/,
                                   platform::dao::Recordset& rs, std::int16_t intPosition) {
    try {
        if (!converted.isEmpty()) {
            rs[intPosition].setValue(converted);
        }
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("WriteDatatoField"),
                  QStringLiteral("Error in WriteDatatoField "), QStringLiteral("Error"));
        return platform::vbFalse;
    }
}

// Converts with fieldValue alone, without the Boolean, Byte or Single range checks of
// intCheckFieldData, then stores through the Variant overload. A conversion error is shown and
// returns vbFalse.
platform::Boolean WriteDatatoField(const QString& strValue, std::int16_t intType,
                                   platform::dao::Recordset& rs, std::int16_t intPosition) {
    Variant converted;
    try {
        converted = fieldValue(intType, strValue);
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("WriteDatatoField"),
                  QStringLiteral("Error in WriteDatatoField "), QStringLiteral("Error"));
        return platform::vbFalse;
    }
    return WriteDatatoField(converted, intType, rs, intPosition);
}

}  // namespace utilities
