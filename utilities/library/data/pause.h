#pragma once
// A wait that keeps the interface alive: pending window events run on every pass, so windows
// repaint and other handlers may run (and call into the program) while it waits.
#include <functional>

namespace utilities {

void Pause(float sngSeconds);

// The same wait on a given clock of seconds since midnight; tests cross midnight with it.
void Pause(float sngSeconds, const std::function<float()>& secondsSinceMidnight);

}  // namespace utilities
