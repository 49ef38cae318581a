/*
 * Adds and subtracts on the scaled counts, checking each for 64-bit overflow and raising Overflow
 * instead of wrapping. The counts are already in ten-thousandths, so no rounding is needed.
 */
#include "platform/runtime/currency.h"

#include "platform/runtime/error.h"

namespace platform {

Currency operator+(Currency a, Currency b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a.scaled, b.scaled, &sum)) {
        raiseError(err::Overflow);
    }
    return Currency::fromScaled(sum);
}

Currency operator-(Currency a, Currency b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a.scaled, b.scaled, &difference)) {
        raiseError(err::Overflow);
    }
    return Currency::fromScaled(difference);
}

}  // namespace platform
