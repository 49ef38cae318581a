#pragma once
// The product's version, and the --version answer every program gives before it starts
// anything: no window, no settings, no single-instance lock.

namespace platform {

// The version text exactly as the project states it ("2.01").
const char* versionText();

// When the first argument is --version, prints "<program> <version>" and returns true.
bool printVersionIfAsked(int argc, char** argv, const char* program);

}  // namespace platform
