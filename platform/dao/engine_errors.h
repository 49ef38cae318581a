#pragma once
// The engine's error contract: every failure the programs can meet raises RuntimeError with the
// engine's number. Reserved error 3000 carries an internal number in parentheses inside its
// description, which callers parse to classify the failure.
#include <QString>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform::dao {

namespace eng {
inline constexpr std::int32_t Reserved = 3000;
inline constexpr std::int32_t AlreadyExists = 3010;
inline constexpr std::int32_t ObjectNotFound = 3011;
inline constexpr std::int32_t UpdateWithoutEdit = 3020;
inline constexpr std::int32_t NoCurrentRecord = 3021;
inline constexpr std::int32_t DuplicateKey = 3022;
inline constexpr std::int32_t FileNotFound = 3024;
inline constexpr std::int32_t ReadOnly = 3027;
inline constexpr std::int32_t WorkgroupMissing = 3028;
inline constexpr std::int32_t BadAccount = 3029;
inline constexpr std::int32_t NoTransaction = 3034;
inline constexpr std::int32_t NotDatabase = 3049;
inline constexpr std::int32_t NullInIndex = 3058;
inline constexpr std::int32_t TooFewParameters = 3061;
inline constexpr std::int32_t CannotExecuteSelect = 3065;
inline constexpr std::int32_t InputTableNotFound = 3078;
inline constexpr std::int32_t UndefinedFunction = 3085;
inline constexpr std::int32_t NameInvalid = 3125;
inline constexpr std::int32_t SyntaxError = 3131;
inline constexpr std::int32_t FieldTooSmall = 3163;
inline constexpr std::int32_t RecordDeleted = 3167;
inline constexpr std::int32_t NotWorkgroupFile = 3173;
inline constexpr std::int32_t DatabaseInUse = 3196;
inline constexpr std::int32_t DatabaseExists = 3204;
inline constexpr std::int32_t InvalidOperation = 3219;
inline constexpr std::int32_t RecordLocked = 3260;
inline constexpr std::int32_t ItemNotFound = 3265;
inline constexpr std::int32_t RequiredField = 3314;
inline constexpr std::int32_t ObjectClosed = 3420;
inline constexpr std::int32_t DataTypeConversion = 3421;
// Internal numbers carried by the reserved error.
inline constexpr std::int32_t Damaged = -1209;
inline constexpr std::int32_t InUse = -8194;
inline constexpr std::int32_t NotEngineDatabase = -8188;
}  // namespace eng

// One row of the engine's error table. In a description, '%1' stands for the object the
// engine names (a table, a field, a file); without an object, the quoted name is left out.
struct EngineError {
    std::int32_t number;
    std::string_view name;
    std::string_view description;
};

// Every number the engine raises, once each, in ascending order.
std::span<const EngineError> engineErrors();

// Raises the engine error with our own description of the number; detail, when given, names
// the object concerned.
[[noreturn]] void raiseEngine(std::int32_t number, const QString& detail = {});
// Raises 3000 with the internal number in parentheses.
[[noreturn]] void raiseReserved(std::int32_t internal);
// The description of an engine number naming detail, or with no object named when detail is
// empty (empty when the engine does not define the number). The runtime's errorDescription
// answers with this for the engine's numbers.
QString engineDescription(std::int32_t number, const QString& detail = {});

// True for failures of the machine rather than of the database (a full disk, a refused write,
// a read-only folder, no memory, a lock): they say nothing about the database's pages.
bool isEnvironmentError(std::int32_t number);

}  // namespace platform::dao
