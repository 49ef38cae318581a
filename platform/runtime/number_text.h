#pragma once
// Numbers written as text the way the platform writes them.
#include <QChar>
#include <QString>

#include "platform/runtime/currency.h"
#include "platform/runtime/variant.h"

namespace platform {

// A real number in at most `significantDigits` digits (15 for Double, 7 for Single), without
// trailing zeros, in exponent form ("1E+15", "1.5E-07") when it is too large or too small for
// those digits.
QString realText(double value, int significantDigits, QChar decimalPoint);

// A currency amount with its decimals up to the last non-zero one ("1.5", "3", "0.0001").
QString currencyText(Currency value, QChar decimalPoint);

// Str: a number with a leading blank when it is not negative, a "-" otherwise, and always "."
// as the decimal point whatever the locale. Text is read as a number first; Null raises 94.
QString Str(const Variant& value);

// The number with exactly `decimals` decimals in the locale's notation, as the format pattern
// "0.00…" writes it: rounded at the last decimal shown, halves away from zero, working on the
// number's 15-digit decimal form (so 2.345 gives "2.35").
QString formatFixed(double value, int decimals);

// Hex: upper-case hexadecimal digits; a negative Integer as its 4-digit, a negative Long as its
// 8-digit two's complement. Other numbers are first rounded to a Long.
QString Hex(const Variant& value);

}  // namespace platform
