/*
 * Answers --version and --help from the first command-line argument only; a later or unknown
 * argument returns false, so the program starts normally.
 */
#include "platform/runtime/version_option.h"

#include <cstdio>
#include <cstring>

#include "melodrome_version.h"

namespace platform {

const char* versionText() {
    return MELODROME_VERSION;
}

bool printVersionIfAsked(int argc, char** argv, const char* program) {
    if (argc < 2 || std::strcmp(argv[1], "--version") != 0) {
        return false;
    }
    std::printf("%s %s\n", program, versionText());
    return true;
}

bool printHelpIfAsked(int argc, char** argv, const char* program, const char* about) {
    if (argc < 2 || (std::strcmp(argv[1], "--help") != 0 && std::strcmp(argv[1], "-h") != 0)) {
        return false;
    }
    // `about` is printed as given, so it must end with its own line feed.
    std::printf("usage: %s [--help | --version]\n%s", program, about);
    return true;
}

}  // namespace platform
