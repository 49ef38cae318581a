#pragma once
// The entry function of the engine's SQL fuzz target. libFuzzer calls it through
// LLVMFuzzerTestOneInput in the clang build; the corpus replay test calls it directly in every
// test run. A broken invariant aborts, as a fuzzer expects.
#include <cstddef>
#include <cstdint>

namespace fuzz_jet_sql {

// Input: one statement as UTF-8. Tokenizes and translates it against a small catalog, then
// prepares the SQLite text.
int fuzzJetSql(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_jet_sql
