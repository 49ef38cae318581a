// The committed corpus of each fuzz target, replayed in every test run.
#include <gtest/gtest.h>

#include "tests/fuzz/data/fuzz_targets.h"
#include "tests/support/corpus_replay.h"

TEST(FuzzCorpus, HexDump) {
    testing_support::replayCorpus(FUZZ_CORPUS_DIR "/hex_dump", fuzz_data::fuzzHexDump);
}
TEST(FuzzCorpus, BufferReaders) {
    testing_support::replayCorpus(FUZZ_CORPUS_DIR "/buffer_readers", fuzz_data::fuzzBufferReaders);
}
