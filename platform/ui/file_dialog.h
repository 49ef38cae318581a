#pragma once
// The platform's file dialog: Qt's own (never the desktop's, which could not take a typed name
// that is no file), set up from a request.
#include <optional>

#include "platform/ui/ui_host.h"

namespace platform::ui {

std::optional<FileDialogResult> runFileDialog(const FileDialogRequest& request);

}  // namespace platform::ui
