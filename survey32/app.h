#pragma once

namespace survey32 {

// Starts the questionnaire: the Qt application, the real UI host and the window.
int run(int argc, char** argv);

}  // namespace survey32
