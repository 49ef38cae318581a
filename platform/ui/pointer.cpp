/*
 * Forwards pointer calls to the current host; the guard saves the pointer before setting its own,
 * so nested guards unwind in reverse order.
 */
#include "platform/ui/pointer.h"

#include "platform/ui/ui_host.h"

namespace platform::ui {

void setAppPointer(int pointer) {
    host().setAppPointer(pointer);
}
int appPointer() {
    return host().appPointer();
}
void setWindowPointer(QWidget* window, int pointer) {
    host().setWindowPointer(window, pointer);
}

AppPointerGuard::AppPointerGuard(int pointer) : previous_(appPointer()) {
    setAppPointer(pointer);
}
AppPointerGuard::~AppPointerGuard() {
    setAppPointer(previous_);
}

}  // namespace platform::ui
