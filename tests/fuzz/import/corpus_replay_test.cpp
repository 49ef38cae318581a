// The committed corpus of each fuzz target, replayed in every test run.
#include <gtest/gtest.h>

#include "tests/fuzz/import/fuzz_targets.h"
#include "tests/support/corpus_replay.h"

TEST(ImportFuzzCorpus, ImportLine) {
    testing_support::replayCorpus(FUZZ_CORPUS_DIR "/import_line", fuzz_import::fuzzImportLine);
}
TEST(ImportFuzzCorpus, ReservedParse) {
    testing_support::replayCorpus(FUZZ_CORPUS_DIR "/reserved_parse", fuzz_import::fuzzReservedParse);
}
