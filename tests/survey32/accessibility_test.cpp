// Every window of survey32, every questionnaire page too, as a keyboard and screen-reader user
// meets it, and at the scale the run gives (CTest runs this file at 100 %, with Qt's scale
// factor 2, and on a 192-DPI screen).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/mail/compose_dialog.h"
#include "survey32/maker.h"
#include "survey32/questionnaire/frm_questionnaire.h"
#include "survey32/reply/print_flows.h"
#include "tests/support/keyboard_checks.h"
#include "tests/support/widget_walk.h"
#include "tests/support/window_cases.h"

using namespace survey32;
using namespace testing_support;

namespace {

constexpr int kPages = 12;

// The questionnaire on one page, reached with Next as the user reaches it.
void onPage(int page, const WindowCheck& check) {
    frmQuestionnaire window;
    checkShown(window, [&](QWidget& w) {
        for (int i = 0; i < page; ++i) {
            window.ShowNextQuestionFrame();
        }
        check(w);
    });
}

void printFlow(ScriptedUiHost& host, const WindowCheck& check, bool fax) {
    host.onModal([&](QDialog& d) { return checkModal(d, check); });
    const QStringList reply(12, QString());
    fax ? intFaxReply(reply, nullptr) : intPrintReply(reply, nullptr);
}

void composeWindow(ScriptedUiHost&, const WindowCheck& check) {
    platform::mail::ComposeDialog compose(
        {maker::salesEmail(), maker::tradingName(), QStringLiteral("MELODROME QUESTIONNAIRE"),
         QStringLiteral("Your details\r\nMr Smith\r\n")},
        nullptr);
    checkShown(compose, check);
}

std::vector<WindowCase> windows() {
    static const char* const pageNames[kPages] = {
        "Page0Summary",          "Page1Melodrome1997", "Page2MusicCategories", "Page3FileData",
        "Page4Quillmark",        "Page5Content",       "Page6Searching",       "Page7Collections",
        "Page8Connections",      "Page9Shopping",      "Page10YourDetails",    "Page11Send"};
    std::vector<WindowCase> cases;
    for (int page = 0; page < kPages; ++page) {
        cases.push_back({pageNames[page], [page](ScriptedUiHost&, const WindowCheck& check) {
                             onPage(page, check);
                         }});
    }
    cases.push_back({"PrintDialog", [](ScriptedUiHost& h, const WindowCheck& c) {
                         printFlow(h, c, false);
                     }});
    cases.push_back(
        {"FaxDialog", [](ScriptedUiHost& h, const WindowCheck& c) { printFlow(h, c, true); }});
    cases.push_back({"ComposeWindow", composeWindow});
    return cases;
}

class Survey32Windows : public ::testing::TestWithParam<WindowCase> {
  protected:
    ScriptedUiHost host_;
};

}  // namespace

TEST_P(Survey32Windows, EveryControlIsNamedReachedByTabInReadingOrderAndByItsAccessKey) {
    GetParam().open(host_, [](QWidget& w) { expectKeyboardAndNames(w); });
}

TEST_P(Survey32Windows, NothingIsClippedOrOutsideItsParent) {
    GetParam().open(host_, expectNothingClipped);
}

INSTANTIATE_TEST_SUITE_P(, Survey32Windows, ::testing::ValuesIn(windows()),
                         [](const auto& info) { return std::string(info.param.name); });

// Each page hands the focus to its first control; a hidden page never holds it.
TEST(QuestionnaireFocus, EachPageStartsOnItsFirstControl) {
    ScriptedUiHost host;
    frmQuestionnaire window;
    checkShown(window, [&](QWidget& w) {
        for (int page = 0; page < kPages; ++page) {
            QWidget* focus = w.focusWidget();
            ASSERT_NE(focus, nullptr) << "page " << page;
            EXPECT_TRUE(window.fraQuestions[page]->isAncestorOf(focus))
                << "page " << page << ": " << describe(focus).toStdString();
            EXPECT_EQ(focus, expectedTabStops(&w).first()) << "page " << page;
            if (page + 1 < kPages) {
                window.ShowNextQuestionFrame();
            }
        }
    });
}

// The page builder pairs each box with the text that describes it on screen.
TEST(QuestionnaireNames, BoxesAndGroupsAreNamedByTheTextThatDescribesThem) {
    ScriptedUiHost host;
    frmQuestionnaire window;
    const PageControls& c = window.controls();
    const struct {
        QWidget* control;
        const char* name;
    } rows[] = {
        {c.textBoxes.value("txtQuestion21"), "If No what disappoints you?"},
        {c.textBoxes.value("txtQuestion23(0)"),
         "Valuation facility which gives a market value for your collection."},
        {c.textBoxes.value("txtQuestion23(8)"), "Album reviews"},
        {c.textBoxes.value("txtQuestion25"), "Are there others?"},
        {c.textBoxes.value("txtQuestion9"),
         "3.6 What improvements would you like to see in the methods of searching?"},
        {c.textBoxes.value("txtQuestion17"), "Comment:"},
        {c.textBoxes.value("txtQuestion19"), "If yes what is it?"},
        {c.textBoxes.value("txtTitle"), "Title:"},
        {c.textBoxes.value("txtSurname"), "Surname:"},
        {c.textBoxes.value("txtAddress"), "Address:"},
        {window.findChild<QWidget*>("optQuestion21"),
         "1.1 Do you think The Melodrome is value for money?"},
        {window.findChild<QWidget*>("optQuestion17a"),
         "If Yes, would you use it to order Music CD's?"},
        {window.findChild<QWidget*>("optArtists"), "Artists:"},
        {window.findChild<QWidget*>("optTracks"), "Tracks:"},
        {c.optionGroups.value("optQuestion3").at(0), "Less Data & more profiles/pictures"},
        {c.checkBoxes.value("chkOtherInformation"),
         "Tick this box if you DO NOT wish to receive any further product information from "
         "Quillmark"},
        {c.buttons.value("cmdEMail"), "E-Mail"},
    };
    for (const auto& row : rows) {
        ASSERT_NE(row.control, nullptr) << row.name;
        EXPECT_EQ(accessibleName(row.control).simplified(), row.name);
    }
}
