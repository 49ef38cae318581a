// libFuzzer's entry, for one target chosen at compile time.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/import/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz_import::FUZZ_ENTRY(data, size);
}
