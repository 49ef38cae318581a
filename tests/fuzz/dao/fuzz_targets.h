#pragma once
// The entry function of the engine's fuzz target. libFuzzer calls it through
// LLVMFuzzerTestOneInput in the clang build; the corpus replay test calls it directly in every
// test run. A crash or a sanitizer report is the failure; engine errors are expected.
#include <cstddef>
#include <cstdint>

namespace fuzz_dao {

// Input: the bytes of a database file. Opens it, reads every table and query, writes a table,
// and repairs it.
int fuzzDaoOpen(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_dao
