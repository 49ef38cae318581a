#pragma once
// Field values that may be Null turned into plain values with a fallback, and rounding to a
// number of decimals. Each routine reports a failed conversion through ShowError and returns a
// defined value instead of raising.
#include <QString>
#include <cstdint>

#include "platform/runtime/currency.h"
#include "platform/runtime/variant.h"

namespace utilities {

std::int16_t intCheckNull(const platform::Variant& vntValue, std::int16_t intDefault);
// A failed conversion gives 0, not the default.
std::int32_t lngCheckNull(const platform::Variant& vntValue, std::int32_t lngDefault);
float sngCheckNull(const platform::Variant& vntValue, float sngDefault);
double dblCheckNull(const platform::Variant& vntValue, double dblDefault);
platform::Currency curCheckNull(const platform::Variant& vntValue, platform::Currency curDefault);
QString strCheckNull(const platform::Variant& vntValue, const QString& strDefault);

// Rounds at the last of intPlaces decimals, halves away from zero, on the value's decimal text.
double dblRound(double dblValue, std::int16_t intPlaces);

}  // namespace utilities
