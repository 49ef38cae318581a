/*
 * Forwards message boxes and the beep to the current host, which decides how they appear.
 */
#include "platform/ui/msgbox.h"

#include "platform/ui/ui_host.h"

namespace platform::ui {

int MsgBox(const QString& prompt, int style, const QString& title) {
    return host().messageBox(prompt, style, title);
}

void Beep() {
    host().beep();
}

}  // namespace platform::ui
