#pragma once
// The entry functions of the data library's fuzz targets. libFuzzer calls them through
// LLVMFuzzerTestOneInput in the clang build; the corpus replay test calls them directly in
// every test run. A broken invariant aborts, as a fuzzer expects.
#include <cstddef>
#include <cstdint>

namespace fuzz_data {

int fuzzHexDump(const std::uint8_t* data, std::size_t size);
int fuzzBufferReaders(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_data
