#pragma once
// The host a program gets until it installs one, chosen by what it links: the window programs
// (platform_ui) get the Qt host, the command-line tool (platform_ui_console) the console host.
#include "platform/ui/ui_host.h"

namespace platform::ui {

UiHost& defaultHost();

}  // namespace platform::ui
