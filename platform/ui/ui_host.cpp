/*
 * Holds the installed UI host in one function-local pointer; host() falls back to defaultHost()
 * while none is installed.
 */
#include "platform/ui/ui_host.h"

#include "platform/ui/default_host.h"

namespace platform::ui {

namespace {
UiHost*& current() {
    static UiHost* h = nullptr;
    return h;
}
}  // namespace

UiHost& host() {
    if (current() == nullptr) {
        current() = &defaultHost();
    }
    return *current();
}

void setHost(UiHost* h) {
    current() = h;
}

// Remembers the host found on entry and puts it back on exit, so nested guards unwind in order.
ScopedHost::ScopedHost(UiHost& h) : previous_(current()) {
    current() = &h;
}
ScopedHost::~ScopedHost() {
    current() = previous_;
}

}  // namespace platform::ui
