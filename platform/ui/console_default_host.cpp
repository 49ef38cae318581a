// Linked by the command-line tool in place of the window programs' Qt host.
#include "platform/ui/console_ui_host.h"
#include "platform/ui/default_host.h"

namespace platform::ui {

UiHost& defaultHost() {
    static ConsoleUiHost host;
    return host;
}

}  // namespace platform::ui
