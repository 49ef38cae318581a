#pragma once
// Bit tests and changes, byte order, hexadecimal text and a random whole number. Errors reach
// the caller: bit 31 and above raise 6 (overflow), as 2 to that power does not fit a Long;
// a negative bit number is no bit at all.
#include <QString>
#include <cstdint>

#include "platform/runtime/boolean.h"

namespace utilities {

platform::Boolean blnBitSet(std::int32_t lngValue, std::int16_t intBit);
void SetBitLong(platform::Boolean blnOn, std::int32_t& lngValue, std::int16_t intBit);
// Works on the value widened to 32 bits with its sign and keeps the low 16 bits.
void SetBitInt(platform::Boolean blnOn, std::int16_t& intValue, std::int16_t intBit);

// The two bytes exchanged and read as a signed 16-bit number (0x1280 gives -32750).
std::int32_t lngSwapBytes(std::int16_t intValue);
// Upper-case hexadecimal, zeros in front, cut to its last intLen characters; a negative value
// as its eight-digit two's complement. A negative intLen raises 5.
QString strHexPad(std::int32_t lngValue, std::int16_t intLen);

// The whole part of intLow + r * (intHigh - intLow + 1), r the next number of Rnd.
std::int16_t intRandom(std::int16_t intLow, std::int16_t intHigh);

}  // namespace utilities
