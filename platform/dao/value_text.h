#pragma once
// A field value as plain text for tools and scripts, the same in every locale: numbers with "."
// as decimal point, Currency with up to four decimals, dates as yyyy-MM-dd[ hh:mm:ss], truth
// values as True/False, Null as empty text, long binary values in hexadecimal.
#include <QString>

#include "platform/runtime/variant.h"

namespace platform::dao {

QString valueToText(const Variant& value, int fieldType = 0);

}  // namespace platform::dao
