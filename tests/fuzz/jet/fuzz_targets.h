#pragma once
// The entry function of the Jet reader's fuzz target. libFuzzer calls it in the clang build;
// the corpus replay test calls it in every test run.
#include <cstddef>
#include <cstdint>

namespace fuzz_jet {

int fuzzJetStream(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_jet
