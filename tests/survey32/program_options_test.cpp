// The command line of the real program, read before anything starts: no display is
// needed, and no window, lock or setting is made.
#include <gtest/gtest.h>

#include "tests/support/bare_start.h"

TEST(ProgramOptions, HelpAndVersionAnswerBeforeAnythingStarts) {
    testing_support::expectAnswersBeforeStarting(QStringLiteral(SURVEY32_EXE), "survey32",
                                                 "Melodrome Questionnaire: ");
}

TEST(ProgramOptions, RefusesWhatItDoesNotKnowAndAMissingDisplay) {
    testing_support::expectRefusalsBeforeStarting(QStringLiteral(SURVEY32_EXE), "survey32");
}
