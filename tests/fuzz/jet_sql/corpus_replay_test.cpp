// The committed corpus of the engine's SQL fuzz target, replayed in every test run.
#include <gtest/gtest.h>

#include "tests/fuzz/jet_sql/fuzz_targets.h"
#include "tests/support/corpus_replay.h"

TEST(JetSqlFuzzCorpus, Translate) {
    testing_support::replayCorpus(FUZZ_CORPUS_DIR "/translate", fuzz_jet_sql::fuzzJetSql);
}
