#pragma once
// A trapped error: the number callers act on, its description and where it arose. It is thrown
// inside a routine and caught by the same routine; it crosses routines only where a caller is
// meant to see it (engine and file-layer calls raise it to their caller).
#include <QString>
#include <cstdint>
#include <exception>
#include <string>

namespace platform {

class RuntimeError : public std::exception {
  public:
    // An empty description takes the standard text of the number.
    explicit RuntimeError(std::int32_t number, QString description = {}, QString source = {});

    std::int32_t number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const QString& source() const noexcept { return source_; }
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    std::int32_t number_;
    QString description_;
    QString source_;
    std::string what_;
};

[[noreturn]] void raiseError(std::int32_t number, const QString& description = {},
                             const QString& source = {});

// The standard description of a number; a number nobody knows gets
// "Application-defined or object-defined error".
QString errorDescription(std::int32_t number);

// The database engine keeps the table of its own numbers (3000 to 3999) and hands it to the
// runtime here when it is linked in, so the runtime stays below the engine. An empty answer
// means the engine does not know the number.
using EngineDescriptions = QString (*)(std::int32_t number);
void setEngineDescriptions(EngineDescriptions source);

// Narrows an error number to the 16 bits the error reporter takes: numbers that do not fit keep
// their low 16 bits, as a 16-bit integer would hold them.
std::int16_t errorNumber16(std::int32_t number);

// Error numbers that code acts on by name.
namespace err {
inline constexpr std::int32_t InvalidProcedureCall = 5;
inline constexpr std::int32_t Overflow = 6;
inline constexpr std::int32_t OutOfMemory = 7;
inline constexpr std::int32_t SubscriptOutOfRange = 9;
inline constexpr std::int32_t TypeMismatch = 13;
inline constexpr std::int32_t BadFileNameOrNumber = 52;
inline constexpr std::int32_t FileNotFound = 53;
inline constexpr std::int32_t BadFileMode = 54;
inline constexpr std::int32_t FileAlreadyOpen = 55;
inline constexpr std::int32_t DeviceIOError = 57;
inline constexpr std::int32_t FileAlreadyExists = 58;
inline constexpr std::int32_t BadRecordLength = 59;
inline constexpr std::int32_t DiskFull = 61;
inline constexpr std::int32_t InputPastEndOfFile = 62;
inline constexpr std::int32_t BadRecordNumber = 63;
inline constexpr std::int32_t BadFileName = 64;
inline constexpr std::int32_t TooManyFiles = 67;
inline constexpr std::int32_t DeviceUnavailable = 68;
inline constexpr std::int32_t PermissionDenied = 70;
inline constexpr std::int32_t DiskNotReady = 71;
inline constexpr std::int32_t RenameAcrossDrives = 74;
inline constexpr std::int32_t PathFileAccessError = 75;
inline constexpr std::int32_t PathNotFound = 76;
inline constexpr std::int32_t ObjectVariableNotSet = 91;
inline constexpr std::int32_t InvalidUseOfNull = 94;
inline constexpr std::int32_t MailCancelled = 32001;
inline constexpr std::int32_t DialogCancelled = 32755;
}  // namespace err

}  // namespace platform
