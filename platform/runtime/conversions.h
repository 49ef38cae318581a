#pragma once
// The platform's conversion functions. Text is read in the user's locale (the default QLocale):
// its decimal and thousands separators, blanks around the number, a leading sign, an exponent,
// "&H" and "&O" prefixes. The whole-number conversions round halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2) and raise 6 (Overflow) outside their range; currency keeps
// four decimals, rounded the same way and computed from the decimal digits, never via a double.
// Text that is no number (or no date, for CDate) raises 13 (Type mismatch); Null raises 94
// (Invalid use of Null); True converts to -1.
#include <QString>
#include <QStringView>
#include <cstdint>

#include "platform/runtime/boolean.h"
#include "platform/runtime/variant.h"

namespace platform {

std::int16_t CInt(const Variant& value);
std::int32_t CLng(const Variant& value);
std::uint8_t CByte(const Variant& value);
float CSng(const Variant& value);
double CDbl(const Variant& value);
Currency CCur(const Variant& value);
Date CDate(const Variant& value);
// Numbers: non-zero is True; text: "True", "False" (any case) or a number.
Boolean CBool(const Variant& value);
// Numbers in the locale's notation (Double to 15, Single to 7 significant digits), Boolean as
// "True"/"False", a date in the locale's short date with the time when it has one (a time
// alone when the day is 0), Empty as "".
QString CStr(const Variant& value);

// The number at the start of the text, read with "." as decimal point in every locale; blanks
// inside are skipped and reading stops at the first other character ("12 34abc" gives 1234).
double Val(QStringView text);

// Whether CDbl would convert the value: numbers, Boolean, Empty and numeric text; not Null,
// dates or other text.
bool IsNumeric(const Variant& value);
// Whether the value is a date or text that CDate recognises (see date_parse.h).
bool IsDate(const Variant& value);

// Fix drops the fraction (towards zero), Int rounds down: Fix(-2.5) is -2, Int(-2.5) is -3.
double Fix(double value);
double Int(double value);
// The variant forms keep the value's type (a date stays a date); Null gives Null, text a Double.
Variant Fix(const Variant& value);
Variant Int(const Variant& value);

}  // namespace platform
