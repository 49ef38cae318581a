#include "platform/ui/window_command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/runtime/version_option.h"

namespace platform::ui {

namespace {

// The options QGuiApplication and QApplication take themselves, with one dash or two. A
// session manager restarts a program with -session, a user may pick -style or -platform.
constexpr std::string_view kQtValueOptions[] = {
    "platform",    "platformpluginpath", "platformtheme",
    "plugin",      "qmljsdebugger",      "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",
    "display",     "geometry",           "style",
    "stylesheet"};
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
// Qt reads these two as -style=NAME as well.
constexpr std::string_view kQtJoinedOptions[] = {"style=", "stylesheet="};

template <std::size_t N>
bool listed(const std::string_view (&names)[N], std::string_view name) {
    for (const auto candidate : names) {
        if (candidate == name) {
            return true;
        }
    }
    return false;
}

// The option's name without its dashes; empty for an argument that is no option.
std::string_view optionName(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '-') {
        return {};
    }
    argument.remove_prefix(argument.substr(0, 2) == "--" ? 2 : 1);
    return argument;
}

bool refuse(const char* program, const char* what, const char* argument) {
    std::fprintf(stderr, "%s: %s %s (%s --help)\n", program, what, argument, program);
    return false;
}

// Every argument is one of Qt's options, with its value where it takes one. The value given
// with -platform and -display is kept for the display check.
bool onlyQtOptions(int argc, char** argv, const char* program, std::string& platform,
                   bool& displayGiven) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = optionName(argv[i]);
        if (name.empty()) {
            return refuse(program, "unexpected argument", argv[i]);
        }
        if (listed(kQtFlags, name)) {
            continue;
        }
        bool joined = false;
        for (const auto prefix : kQtJoinedOptions) {
            joined = joined || name.substr(0, prefix.size()) == prefix;
        }
        if (joined) {
            continue;
        }
        if (!listed(kQtValueOptions, name)) {
            return refuse(program, "unknown option", argv[i]);
        }
        if (i + 1 >= argc) {
            return refuse(program, "no value given to", argv[i]);
        }
        ++i;
        if (name == "platform") {
            platform = argv[i];
        }
        displayGiven = displayGiven || name == "display";
    }
    return true;
}

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Only the X11 platform, Qt's choice when none is named, is checked here; it needs DISPLAY
// (or -display), and without a named platform a Wayland session serves as well. Whatever else
// fails to open is caught as Qt starts (application_start.h).
bool displayReachable(std::string platform, bool displayGiven) {
    if (platform.empty() && isSet("QT_QPA_PLATFORM")) {
        platform = std::getenv("QT_QPA_PLATFORM");
    }
    if (platform.empty()) {
        return displayGiven || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
    }
    if (platform == "xcb") {
        return displayGiven || isSet("DISPLAY");
    }
    return true;
}

}  // namespace

std::optional<int> answerWindowCommandLine(int argc, char** argv, const char* program,
                                           const char* about) {
    if (printVersionIfAsked(argc, argv, program) || printHelpIfAsked(argc, argv, program, about)) {
        return 0;
    }
    std::string platform;
    bool displayGiven = false;
    if (!onlyQtOptions(argc, argv, program, platform, displayGiven)) {
        return kBadUsage;
    }
    if (!displayReachable(platform, displayGiven)) {
        std::fprintf(stderr, "%s: no display to show the window on (DISPLAY is not set)\n",
                     program);
        return kNoDisplay;
    }
    return std::nullopt;
}

}  // namespace platform::ui
