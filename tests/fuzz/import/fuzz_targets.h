#pragma once
// The entry functions of the import library's fuzz targets. libFuzzer calls them through
// LLVMFuzzerTestOneInput in the clang build; the corpus replay test calls them directly in
// every test run. A broken invariant aborts, as a fuzzer expects.
#include <cstddef>
#include <cstdint>

namespace fuzz_import {

// Input: a byte giving the delimiter count d, d delimiter bytes, a byte per field choosing its
// type and size, then the line. Splits the line and checks every field.
int fuzzImportLine(const std::uint8_t* data, std::size_t size);
// Input: the description of a reserved engine error.
int fuzzReservedParse(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_import
