#pragma once
// The product's version, and the --version and --help answers every program gives before it
// starts anything: no window, no settings, no single-instance lock.

namespace platform {

// The version text exactly as the project states it ("2.01").
const char* versionText();

// When the first argument is --version, prints "<program> <version>" and returns true.
bool printVersionIfAsked(int argc, char** argv, const char* program);

// When the first argument is --help or -h, prints "usage: <program> [--help | --version]" and
// the lines of `about`, and returns true.
bool printHelpIfAsked(int argc, char** argv, const char* program, const char* about);

}  // namespace platform
