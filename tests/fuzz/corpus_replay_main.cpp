// The driver of a fuzz program where the compiler has no libFuzzer: runs the target once on
// every file named and on every file in every folder named, as libFuzzer runs a corpus, so the
// program links and its corpus replays in every build. libFuzzer's options ("-runs=0") are
// accepted and ignored.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// The inputs an argument names, a folder's files in name order; empty when it names none.
std::vector<fs::path> inputsOf(const fs::path& named) {
    std::error_code error;
    if (!fs::is_directory(named, error)) {
        return fs::is_regular_file(named, error) ? std::vector<fs::path>{named}
                                                 : std::vector<fs::path>{};
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(named, error)) {
        if (entry.is_regular_file(error)) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool readAll(const fs::path& file, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && in.is_open();
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') {
            continue;
        }
        const auto inputs = inputsOf(argv[i]);
        if (inputs.empty()) {
            std::fprintf(stderr, "%s: no input in %s\n", argv[0], argv[i]);
            return 1;
        }
        for (const auto& input : inputs) {
            std::vector<std::uint8_t> bytes;
            if (!readAll(input, bytes)) {
                std::fprintf(stderr, "%s: cannot read %s\n", argv[0], input.c_str());
                return 1;
            }
            // libFuzzer never hands over a null pointer, not even for an empty input.
            static const std::uint8_t none = 0;
            const std::uint8_t* data = bytes.empty() ? &none : bytes.data();
            if (LLVMFuzzerTestOneInput(data, bytes.size()) != 0) {
                std::fprintf(stderr, "%s: the target refused %s\n", argv[0], input.c_str());
                return 1;
            }
            ++replayed;
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "usage: %s [-option=value ...] FILE_OR_FOLDER ...\n", argv[0]);
        return 2;
    }
    std::printf("%s: replayed %zu inputs\n", argv[0], replayed);
    return 0;
}
