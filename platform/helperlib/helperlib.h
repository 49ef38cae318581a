#pragma once
// Our own functions in place of the closed helper library the library routines import. Only
// what their callers rely on is promised: see each declaration.
#include <QString>
#include <cstdint>

namespace platform::helperlib {

// The value shifted right by `count` bits with zeros entering at the top; 32 bits or more give
// 0. A negative count raises 5.
std::int32_t RShiftDWord(std::int32_t value, std::int16_t count);

// The low 16 bits of a 32-bit value, as a signed 16-bit integer.
constexpr std::int16_t LoWord(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

// The address of a record or table that is handed to a platform call.
template <typename T>
std::uintptr_t GetRefPtr(T& ref) {
    return reinterpret_cast<std::uintptr_t>(&ref);
}

}  // namespace platform::helperlib
