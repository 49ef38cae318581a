// The committed corpus of the engine's fuzz target, replayed in every test run.
#include <gtest/gtest.h>

#include "tests/fuzz/dao/fuzz_targets.h"
#include "tests/support/corpus_replay.h"

TEST(DaoFuzzCorpus, Open) {
    testing_support::replayCorpus(FUZZ_CORPUS_DIR "/open", fuzz_dao::fuzzDaoOpen);
}
