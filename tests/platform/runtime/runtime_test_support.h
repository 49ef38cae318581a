#pragma once
// Shared by the runtime's conformance tests: a locale in force for one scope, and the error
// number a call raises.
#include <QLocale>
#include <cstdint>
#include <optional>

#include "platform/runtime/date_value.h"
#include "platform/runtime/error.h"
#include "platform/runtime/locale_info.h"

namespace runtime_test {

class LocaleScope {
public:
    explicit LocaleScope(const char* name) : saved_(QLocale()) {
        platform::setDefaultLocale(QLocale(name));
    }
    ~LocaleScope() { platform::setDefaultLocale(saved_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale saved_;
};

// The number of the error f raises, or nothing when it returns.
template <typename F>
std::optional<std::int32_t> errorOf(F f) {
    try {
        f();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return std::nullopt;
}

inline double serialOf(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
    return platform::dateTimeSerial(*platform::daySerial(y, m, d), hh * 3600 + mm * 60 + ss);
}

}  // namespace runtime_test
