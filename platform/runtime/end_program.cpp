#include "platform/runtime/end_program.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void EndProgram(int status) {
    // Flush what was written so far; skip destructors and atexit handlers like an abrupt end.
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace platform
