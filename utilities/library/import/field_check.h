#pragma once
// One value of an import line against its destination field: is it valid for the field's type
// and size, and storing it converted by type.
#include <QString>
#include <cstdint>

#include "platform/dao/recordset.h"
#include "platform/runtime/boolean.h"
#include "platform/runtime/variant.h"

namespace utilities {

inline constexpr std::int16_t kFieldInvalid = 0;
inline constexpr std::int16_t kFieldValid = 1;
inline constexpr std::int16_t kFieldSkipped = 2;

// Complaints are added to strError; a date may be rewritten in strValue to the form that is
// recognised.
std::int16_t intCheckFieldData(std::int16_t intType, std::int16_t intSize, const QString& strName,
                               QString& strValue, QString& strError);
platform::Boolean WriteDatatoField(const QString& strValue, std::int16_t intType,
                                   platform::dao::Recordset& rs, std::int16_t intPosition);

// The same two steps for the import's loop, which converts each value once: the check hands
// back the value as the field stores it, and the write stores that value.
std::int16_t intCheckFieldData(std::int16_t intType, std::int16_t intSize, const QString& strName,
                               QString& strValue, QString& strError, platform::Variant& converted);
platform::Boolean WriteDatatoField(const platform::Variant& converted, std::int16_t intType,
                                   platform::dao::Recordset& rs, std::int16_t intPosition);

// The second reading of a date: eight digits day, month, year become dd-mm-yyyy.
QString strHyphenatedDate(const QString& strValue);

}  // namespace utilities
