#pragma once
// The one place where the engine's error numbers become a message to the user and a decision
// for the caller: give up, try the failed step again, or repair.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace utilities {

inline constexpr std::int16_t kDBGiveUp = 1;
inline constexpr std::int16_t kDBRetry = 3;
inline constexpr std::int16_t kDBRepair = 6;

std::int16_t intErrorDB(std::int16_t intNumber, const QString& strDescription, std::int32_t lngLine,
                        const QString& strDatabase, const QString& strRoutine);

// The internal number of a reserved engine error (3000), read from between the first "(" and
// the first ")" of its description. A text without a usable number ends the program.
std::int16_t IntErrorAcc2Reserved(const QString& strErrorText);

// The parse itself, without boxes: the number, or why there is none.
struct ReservedParse {
    enum class Outcome { Number, NoNumber, Fault };
    Outcome outcome = Outcome::NoNumber;
    std::int16_t number = 0;
    std::int32_t faultNumber = 0;  // the run-time error of a Fault
};
ReservedParse parseReservedNumber(const QString& strErrorText);

}  // namespace utilities
