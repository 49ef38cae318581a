#pragma once

namespace platform::ui {

// Lets pending window events run (DoEvents).
void DoEvents();

}  // namespace platform::ui
