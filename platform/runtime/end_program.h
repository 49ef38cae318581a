#pragma once
// Ending the program at once, the way the Parts' "End" does: no clean-up in callers, no
// questions. Every such end goes through here so tests can assert it with death tests.

namespace platform {

[[noreturn]] void EndProgram(int status = 0);

}  // namespace platform
