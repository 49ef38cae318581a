/*
 * Logical right shift of a 32-bit value, with checks on the count.
 */
#include "platform/helperlib/helperlib.h"

#include "platform/runtime/error.h"

namespace platform::helperlib {

std::int32_t RShiftDWord(std::int32_t value, std::int16_t count) {
    if (count < 0) {
        raiseError(err::InvalidProcedureCall);
    }
    // A shift by 32 or more is undefined in C++, so it is answered before shifting.
    if (count >= 32) {
        return 0;
    }
    // The shift is done on the unsigned value, so zeros fill the top: -1 shifted by 28 gives 15.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) >> count);
}

}  // namespace platform::helperlib
