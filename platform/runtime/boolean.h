#pragma once
// Truth values as the routines of both programs pass them: a 16-bit integer, True = -1,
// False = 0. Any non-zero value reads as true, as on the original platform.
#include <cstdint>

namespace platform {

using Boolean = std::int16_t;

inline constexpr Boolean vbTrue = -1;
inline constexpr Boolean vbFalse = 0;

constexpr Boolean toBoolean(bool b) { return b ? vbTrue : vbFalse; }
constexpr bool isTrue(Boolean b) { return b != 0; }

}  // namespace platform
