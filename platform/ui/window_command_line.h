#pragma once
// The command line of a window program, read before its QApplication exists: --version and
// --help are answered, anything else but Qt's own options is refused, and a program started
// where no display can be reached says so instead of letting Qt abort.
#include <optional>

namespace platform::ui {

inline constexpr int kNoDisplay = 1;
inline constexpr int kBadUsage = 2;

// The exit status when the program ends here (0 answered, 2 bad usage with one line on
// standard error, 1 no display with one line on standard error); nothing when it may start.
std::optional<int> answerWindowCommandLine(int argc, char** argv, const char* program,
                                           const char* about);

}  // namespace platform::ui
