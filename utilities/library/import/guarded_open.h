#pragma once
// Opening a data file by number with mode, access and lock as small codes: combinations that
// make no sense are refused quietly, and the usual failures become a box that offers Retry
// where trying again can help.
#include <QString>
#include <cstdint>

#include "platform/runtime/boolean.h"

namespace utilities {

inline constexpr std::int16_t kModeRandom = 0;
inline constexpr std::int16_t kModeBinary = 1;
inline constexpr std::int16_t kModeInput = 2;
inline constexpr std::int16_t kModeOutput = 3;
inline constexpr std::int16_t kModeAppend = 4;

platform::Boolean blnOpenFile(std::int16_t& intFileNumber, const QString& strFileName,
                              std::int16_t intMode, std::int16_t intAccess, std::int16_t intLock,
                              std::int16_t intRecordLength);

}  // namespace utilities
