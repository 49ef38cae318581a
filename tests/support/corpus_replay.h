#pragma once
// Replays a fuzz target's committed corpus, so every test run (ASan and UBSan on) covers the
// inputs the fuzzer found worth keeping.
#include <QString>
#include <cstddef>
#include <cstdint>

namespace testing_support {

using FuzzEntry = int (*)(const std::uint8_t*, std::size_t);

// Fails the test when the folder holds no input or the entry answers anything but 0.
void replayCorpus(const QString& folder, FuzzEntry entry);

}  // namespace testing_support
