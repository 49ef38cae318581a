#pragma once
// The error number a call raises, for tests that state which error a refusal carries.
#include <functional>

#include "platform/runtime/error.h"

namespace testing_support {

// The error number f raises, 0 when it returns.
inline int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace testing_support
