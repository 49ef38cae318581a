/*
 * Tests the page-stepping functions twice: once against RecordingView, which stands in for the
 * window and only records what it is told, and once against a real frmQuestionnaire driven through
 * its buttons. Each parameterised case places the view on a start page, takes one step and checks
 * the page index, the single visible page, both buttons' enabled state, the beeps and how often
 * Compile_Reply ran. A separate case makes Compile_Reply raise an error and checks the error box
 * and that the index is kept.
 */
#include "survey32/questionnaire/navigation.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>

#include "platform/runtime/error.h"
#include "survey32/questionnaire/frm_questionnaire.h"
#include "tests/support/scripted_ui_host.h"

using namespace survey32;

namespace {

// Records what the navigation did to the window.
class RecordingView : public WizardView {
  public:
    // Keeps the set of visible pages, so a test can check that exactly one page is shown after a
    // step.
    void setPageVisible(int page, bool visible) override {
        if (visible) {
            shown.insert(page);
        } else {
            shown.remove(page);
        }
    }
    void setNextEnabled(bool enabled) override { next = enabled; }
    void setPreviousEnabled(bool enabled) override { previous = enabled; }
    void Compile_Reply() override { ++compiled; }

    QSet<int> shown;
    bool next = false;
    bool previous = false;
    int compiled = 0;
};

}  // namespace

// One stepping case: the start page and direction, then the expected page, button states, beep
// count and compile count after a single step.
struct StepCase {
    const char* name;
    int from;
    bool forward;
    int to;
    bool next;      // Next enabled afterwards
    bool previous;  // Previous enabled afterwards
    int beeps;
    int compiled;
};

class Navigation : public ::testing::TestWithParam<StepCase> {};

TEST_P(Navigation, StepsToThePageWithTheButtonsSet) {
    const StepCase& c = GetParam();
    testing_support::ScriptedUiHost ui;
    RecordingView view;
    int page = 0;
    // StartQuestionnaire runs first to set up the view; the index and view are then overwritten as
    // if navigation had reached c.from, with Next on except on the send page and Previous on.
    StartQuestionnaire(page, view);
    page = c.from;
    view.shown = {c.from};
    view.next = c.from != kSendPage;
    view.previous = true;
    c.forward ? ShowNextQuestionFrame(page, view) : ShowPreviousQuestionFrame(page, view);
    EXPECT_EQ(page, c.to);
    EXPECT_EQ(view.shown, QSet<int>{c.to});
    EXPECT_EQ(view.next, c.next);
    EXPECT_EQ(view.previous, c.previous);
    EXPECT_EQ(ui.beeps(), c.beeps);
    EXPECT_EQ(view.compiled, c.compiled);
    EXPECT_TRUE(ui.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, Navigation,
    ::testing::Values(StepCase{"NextFromFirst", 0, true, 1, true, true, 0, 0},
                      StepCase{"NextFromNine", 9, true, 10, true, true, 0, 0},
                      StepCase{"NextFromDetailsCompiles", 10, true, 11, false, true, 0, 1},
                      // Next is disabled there; pressed anyway it beeps and stays.
                      StepCase{"NextFromSendPage", 11, true, 11, false, true, 1, 0},
                      StepCase{"PreviousFromSendPage", 11, false, 10, true, true, 0, 0},
                      StepCase{"PreviousFromNine", 9, false, 8, true, true, 0, 0},
                      StepCase{"PreviousFromFirst", 0, false, 0, true, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Navigation, ErrorInTheNextStepIsReportedWithItsNumberAndTheIndexKept) {
    // Compile_Reply raises the out-of-memory error, so the step off the details page fails inside
    // the compile.
    struct FailingView : RecordingView {
        void Compile_Reply() override { platform::raiseError(platform::err::OutOfMemory); }
    } view;
    testing_support::ScriptedUiHost ui;
    // Answers the coming error box with 1 in advance, so the step does not wait on it.
    ui.answerBox(1);
    int page = kDetailsPage;
    ShowNextQuestionFrame(page, view);
    EXPECT_EQ(page, kDetailsPage);
    ASSERT_EQ(ui.boxes().size(), 1u);
    // The prompt is the error number with a leading space, then its description. The expected box
    // style is 48.
    EXPECT_EQ(ui.boxes()[0].prompt, " 7 Out of memory");
    EXPECT_EQ(ui.boxes()[0].style, 48);
    EXPECT_EQ(ui.boxes()[0].title, "Melodrome Questionnaire");
    EXPECT_EQ(ui.beeps(), 1);
}

TEST(NavigationWindow, OpensOnPageZeroWithBothButtonsEnabled) {
    testing_support::ScriptedUiHost ui;
    frmQuestionnaire w;
    EXPECT_EQ(w.intQuestionFrame(), 0);
    EXPECT_TRUE(w.cmdNext->isEnabled());
    EXPECT_TRUE(w.cmdPrevious->isEnabled());
    // Only frame 0 of the twelve is visible on open; isVisibleTo checks visibility relative to the
    // window even though the window itself is never shown.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(w.fraQuestions[i]->isVisibleTo(&w), i == 0) << "page " << i;
    }
}

TEST(NavigationWindow, PreviousOnPageZeroBeepsDisablesItselfAndNextEnablesItAgain) {
    testing_support::ScriptedUiHost ui;
    frmQuestionnaire w;
    w.cmdPrevious->click();
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_FALSE(w.cmdPrevious->isEnabled());
    EXPECT_TRUE(w.fraQuestions[0]->isVisibleTo(&w));
    w.cmdNext->click();
    EXPECT_TRUE(w.cmdPrevious->isEnabled());
    EXPECT_EQ(w.intQuestionFrame(), 1);
}

TEST(NavigationWindow, LeavingDetailsCompilesAndComingBackReenablesNext) {
    testing_support::ScriptedUiHost ui;
    frmQuestionnaire w;
    // Eleven Next clicks reach page 11. The step off page 10 compiles the reply, which then holds
    // 12 entries, the first being the details section.
    for (int i = 0; i < 11; ++i) {
        w.cmdNext->click();
    }
    EXPECT_EQ(w.intQuestionFrame(), 11);
    EXPECT_FALSE(w.cmdNext->isEnabled());
    EXPECT_TRUE(w.fraQuestions[11]->isVisibleTo(&w));
    EXPECT_FALSE(w.fraQuestions[10]->isVisibleTo(&w));
    ASSERT_EQ(w.astrReply().size(), 12);
    EXPECT_TRUE(w.astrReply()[0].startsWith("Your details ..."));
    w.cmdPrevious->click();
    EXPECT_TRUE(w.cmdNext->isEnabled());
    EXPECT_EQ(w.intQuestionFrame(), 10);
}
