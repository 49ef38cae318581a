#pragma once
// The one mapping of host failures (errno) onto the platform's file error numbers. Every
// operation of this module reports through it.
#include <QString>
#include <cstdint>

namespace platform::files {

// The platform's number for errnum met on hostPath. ENOENT is 53 (file not found) when the
// folder holding hostPath exists and 76 (path not found) when a folder on the way is missing;
// ENOTDIR likewise 75 or 76.
std::int32_t hostErrorNumber(int errnum, const QString& hostPath = {});

// Raises RuntimeError with hostErrorNumber(errnum, hostPath).
[[noreturn]] void raiseHostError(int errnum, const QString& hostPath = {});

}  // namespace platform::files
