// libFuzzer's entry, for one target chosen at compile time (FUZZ_HEADER, FUZZ_ENTRY).
#include <cstddef>
#include <cstdint>

#include FUZZ_HEADER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FUZZ_ENTRY(data, size);
}
