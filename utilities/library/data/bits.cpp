/*
 * Bit and number helpers on 16- and 32-bit integers that raise the runtime's errors for input out
 * of range. bitMask underlies the bit test and the two bit setters, and SetBitInt widens its
 * value, reuses SetBitLong and keeps the low word.
 */
#include "utilities/library/data/bits.h"

#include <cmath>

#include "platform/helperlib/helperlib.h"
#include "platform/runtime/error.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/random_number.h"
#include "platform/runtime/variant.h"

namespace utilities {

namespace {

// 2 ^ intBit as a Long: 2^31 and beyond overflow; negative powers round to 0.
std::int32_t bitMask(std::int16_t intBit) {
    // Bit 31 would be the sign bit of a Long, so 30 is the highest bit accepted: bitMask(30) is
    // 0x40000000.
    if (intBit > 30) {
        platform::raiseError(platform::err::Overflow);
    }
    // A negative bit gives the mask 0. blnBitSet then returns false, and both setters leave the
    // value unchanged.
    return intBit < 0 ? 0 : std::int32_t{1} << intBit;
}

}  // namespace

platform::Boolean blnBitSet(std::int32_t lngValue, std::int16_t intBit) {
    return platform::toBoolean((lngValue & bitMask(intBit)) != 0);
}

void SetBitLong(platform::Boolean blnOn, std::int32_t& lngValue, std::int16_t intBit) {
    const std::int32_t mask = bitMask(intBit);
    lngValue = platform::isTrue(blnOn) ? (lngValue | mask) : (lngValue & ~mask);
}

void SetBitInt(platform::Boolean blnOn, std::int16_t& intValue, std::int16_t intBit) {
    std::int32_t wide = intValue;
    SetBitLong(blnOn, wide, intBit);
    // Bits 16 to 30 pass bitMask, but LoWord then drops them, so for an Int they have no effect.
    intValue = platform::helperlib::LoWord(wide);
}

std::int32_t lngSwapBytes(std::int16_t intValue) {
    // The two bytes are swapped and the result is read back as a signed 16-bit value: 0x1234 gives
    // 0x3412, and 0x00FF gives 0xFF00, which is -256.
    const auto v = static_cast<std::uint16_t>(intValue);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((v << 8) | (v >> 8)));
}

QString strHexPad(std::int32_t lngValue, std::int16_t intLen) {
    if (intLen < 0) {
        platform::raiseError(platform::err::InvalidProcedureCall);
    }
    // The hex text is padded and then cut to its rightmost intLen characters, so longer text loses
    // its high digits: strHexPad(255, 4) is "00FF", and strHexPad(0x12345, 2) is "45".
    const QString padded = QString(intLen, QLatin1Char('0')) + platform::Hex(lngValue);
    return padded.right(intLen);
}

std::int16_t intRandom(std::int16_t intLow, std::int16_t intHigh) {
    const double r = platform::Rnd();
    // With Rnd in [0, 1), the value lies from intLow to intHigh inclusive. For example, intLow 1,
    // intHigh 6 and r 0.5 give floor(1 + 3) = 4.
    const double value = std::floor(intLow + r * (static_cast<double>(intHigh) - intLow + 1));
    if (value < -32768.0 || value > 32767.0) {
        platform::raiseError(platform::err::Overflow);
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace utilities
