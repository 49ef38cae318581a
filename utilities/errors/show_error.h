#pragma once
// The one routine through which Utilities and its library report a trapped error: a warning box
// naming the number, its standard description, the routine that trapped it and the caller's
// own sentence. It only reports; the caller decides what to undo or return.
#include <QString>
#include <cstdint>

namespace utilities {

void ShowError(std::int16_t number, const QString& routine, const QString& message,
               const QString& title);

}  // namespace utilities
