// The committed corpus of the Jet reader's fuzz target, replayed in every test run.
#include <gtest/gtest.h>

#include "tests/fuzz/jet/fuzz_targets.h"
#include "tests/support/corpus_replay.h"

TEST(FuzzCorpus, JetStream) {
    testing_support::replayCorpus(FUZZ_CORPUS_DIR "/jet_stream", fuzz_jet::fuzzJetStream);
}
