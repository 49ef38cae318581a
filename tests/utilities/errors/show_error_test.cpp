/*
 * Checks ShowError against a scripted UI host that records each box and beep. A table of number,
 * routine, message and title combinations fixes the box text, its style 48, its caption and a
 * single beep. Two more tests check that the application pointer returns to the default, and that
 * the program ends with exit code 1 when the box itself raises an error. The executable name is
 * overridden for each table case, so an empty title has a known caption to fall back to.
 */
#include <gtest/gtest.h>

#include "platform/runtime/app.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/pointer.h"
#include "tests/support/scripted_ui_host.h"
#include "utilities/errors/show_error.h"

using utilities::ShowError;

namespace {

// name labels the generated test, prompt and caption are the expected box text and title, and the
// other fields are passed to ShowError.
struct ReportCase {
    const char* name;
    std::int16_t number;
    const char* routine;
    const char* message;
    const char* title;
    QString prompt;
    const char* caption;
};

class ShowErrorLayout : public ::testing::TestWithParam<ReportCase> {
  protected:
    // The override is cleared in TearDown, so later tests see the real executable name.
    void SetUp() override { platform::setExeNameOverride("Utilities"); }
    void TearDown() override { platform::setExeNameOverride({}); }
};

// Expected texts reuse platform::errorDescription, so the table tracks whatever wording the
// platform gives for a number.
const QString d3024 = platform::errorDescription(3024);
const QString d53 = platform::errorDescription(53);

}  // namespace

// The box's answer is queued in advance, so the box returns without anyone at the screen.
TEST_P(ShowErrorLayout, BoxTextCaptionStyleAndBeep) {
    const ReportCase& c = GetParam();
    testing_support::ScriptedUiHost ui;
    ui.answerBox(platform::ui::vbOK);
    ShowError(c.number, c.routine, c.message, c.title);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, c.prompt);
    EXPECT_EQ(ui.boxes()[0].style, 48);
    EXPECT_EQ(ui.boxes()[0].title, c.caption);
    EXPECT_EQ(ui.beeps(), 1);
}

// Layout borne out by the cases: "Error: <number> <description>", then " Routine <routine>" when a
// routine is given, then two carriage returns and the message when one is given; an empty title
// falls back to "Utilities".
INSTANTIATE_TEST_SUITE_P(
    Table, ShowErrorLayout,
    ::testing::Values(
        ReportCase{
            "RoutineAndMessage", 3024, "blnRepairDB", "Unable to repair the database", "",
            "Error: 3024 " + d3024 + " Routine <blnRepairDB>\r\rUnable to repair the database",
            "Utilities"},
        ReportCase{"NothingButTheNumber", 53, "", "", "Error", "Error: 53 " + d53, "Error"},
        ReportCase{"MessageWithoutRoutine", 53, "", "53", "", "Error: 53 " + d53 + "\r\r53",
                   "Utilities"},
        ReportCase{"NegativeNumberKeepsItsSign", -1, "x", "", "",
                   "Error: -1 " + platform::errorDescription(-1) + " Routine <x>", "Utilities"},
        ReportCase{"UnknownNumberGetsTheFixedText", 12345, "", "", "",
                   "Error: 12345 Application-defined or object-defined error", "Utilities"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShowError, ResetsOnlyTheApplicationPointer) {
    testing_support::ScriptedUiHost ui;
    ui.answerBox(platform::ui::vbOK);
    // The pointer is set to the hourglass first, so the check shows that ShowError reset it.
    platform::ui::setAppPointer(platform::ui::vbHourglass);
    ShowError(5, "r", "m", "t");
    EXPECT_EQ(platform::ui::appPointer(), platform::ui::vbDefault);
}

namespace {
// A host whose box fails: the reporter cannot report and must end the program.
class BrokenHost : public testing_support::ScriptedUiHost {
  public:
    // Raises OutOfMemory in place of showing a box.
    int messageBox(const QString&, int, const QString&) override {
        platform::raiseError(platform::err::OutOfMemory);
    }
};
}  // namespace

// EXPECT_EXIT runs the block in a child process; std::exit(0) is reached only if ShowError
// returns, and exit code 0 would fail the match for code 1.
TEST(ShowErrorDeathTest, EndsTheProgramWhenTheBoxCannotBeShown) {
    EXPECT_EXIT(
        {
            BrokenHost ui;
            ShowError(5, "r", "m", "t");
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "");
}
