#include "platform/runtime/random_number.h"

#include <cstdint>

namespace platform {

namespace {
// A 24-bit linear congruential generator: every value is exact as a single-precision fraction.
constexpr std::uint32_t kModulusMask = 0xFFFFFF;
constexpr std::uint32_t kMultiplier = 0x43FD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
std::uint32_t state = 0x50000;
}  // namespace

float Rnd() {
    state = (state * kMultiplier + kIncrement) & kModulusMask;
    return static_cast<float>(state) / static_cast<float>(kModulusMask + 1);
}

}  // namespace platform
