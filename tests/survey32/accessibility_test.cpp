// Every window of survey32, every questionnaire page too, as a keyboard and screen-reader user
// meets it, and at the scale the run gives (CTest runs this file at 100 %, with Qt's scale
// factor 2, and on a 192-DPI screen).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>

#include "platform/mail/compose_dialog.h"
#include "survey32/maker.h"
#include "survey32/questionnaire/frm_questionnaire.h"
#include "survey32/reply/print_flows.h"
#include "tests/support/captions.h"
#include "tests/support/keyboard_checks.h"
#include "tests/support/widget_walk.h"
#include "tests/support/window_cases.h"

using namespace survey32;
using namespace testing_support;

namespace {

// The number of questionnaire pages. It sizes pageNames and bounds the page loops below.
constexpr int kPages = 12;

// The questionnaire on one page, reached with Next as the user reaches it.
void onPage(int page, const WindowCheck& check) {
    // Each case builds a new questionnaire, so it always starts on page 0.
    frmQuestionnaire window;
    checkShown(window, [&](QWidget& w) {
        // The steps happen inside the check, once the window is shown and active. For example,
        // page 3 takes three calls from page 0, and check then sees the window with that page in
        // view.
        for (int i = 0; i < page; ++i) {
            window.ShowNextQuestionFrame();
        }
        check(w);
    });
}

void printFlow(ScriptedUiHost& host, const WindowCheck& check, bool fax) {
    // The handler is queued before the flow starts, so the print or fax dialog the flow opens
    // through the host is checked and then cancelled by checkModal.
    host.onModal([&](QDialog& d) { return checkModal(d, check); });
    const QStringList reply(12, QString());
    // fax selects intFaxReply, otherwise intPrintReply. Both get a reply of twelve empty answers
    // and a null second argument.
    fax ? intFaxReply(reply, nullptr) : intPrintReply(reply, nullptr);
}

void composeWindow(ScriptedUiHost&, const WindowCheck& check) {
    // The compose window does not go through the host, so the host goes unused here. The window is
    // filled with the maker's sales address, its trading name and fixed text, and is checked as a
    // plain window.
    platform::mail::ComposeDialog compose(
        {maker::salesEmail(), maker::tradingName(), QStringLiteral("MELODROME QUESTIONNAIRE"),
         QStringLiteral("Your details\r\nMr Smith\r\n")},
        nullptr);
    checkShown(compose, check);
}

// Builds fifteen cases: one per page, each capturing its page number by value, then the print and
// fax dialogs and the compose window. The case names become test-name suffixes, so they must be
// unique and usable as gtest names.
std::vector<WindowCase> windows() {
    static const char* const pageNames[kPages] = {
        "Page0Summary",     "Page1Melodrome1997", "Page2MusicCategories", "Page3FileData",
        "Page4Quillmark",   "Page5Content",       "Page6Searching",       "Page7Collections",
        "Page8Connections", "Page9Shopping",      "Page10YourDetails",    "Page11Send"};
    std::vector<WindowCase> cases;
    for (int page = 0; page < kPages; ++page) {
        cases.push_back({pageNames[page], [page](ScriptedUiHost&, const WindowCheck& check) {
                             onPage(page, check);
                         }});
    }
    cases.push_back(
        {"PrintDialog", [](ScriptedUiHost& h, const WindowCheck& c) { printFlow(h, c, false); }});
    cases.push_back(
        {"FaxDialog", [](ScriptedUiHost& h, const WindowCheck& c) { printFlow(h, c, true); }});
    cases.push_back({"ComposeWindow", composeWindow});
    return cases;
}

class Survey32Windows : public ::testing::TestWithParam<WindowCase> {
  protected:
    // A fresh host is built for each test. Its destructor fails the test if a queued modal handler
    // was never used, for example when a print flow never opens its dialog.
    ScriptedUiHost host_;
};

}  // namespace

TEST_P(Survey32Windows, EveryControlIsNamedReachedByTabInReadingOrderAndByItsAccessKey) {
    // The lambda adapts expectKeyboardAndNames, whose second parameter has a default, to
    // WindowCheck's one-argument signature.
    GetParam().open(host_, [](QWidget& w) { expectKeyboardAndNames(w); });
}

TEST_P(Survey32Windows, NothingIsClippedOrOutsideItsParent) {
    // expectNothingClipped already matches WindowCheck, so it is passed directly.
    GetParam().open(host_, expectNothingClipped);
}

// The captions of each page and dialog as the questionnaire gives them, in no order.
QStringList expectedCaptions(const std::string& window) {
    // Answer sets are appended once for each question that offers them. A page with two yes/no
    // questions adds yesNo twice, so duplicate captions are expected.
    const QStringList yesNo = {"Yes", "No"};
    const QStringList rating = {"Comprehensive", "Reasonable", "Poor"};
    const QStringList ease = {"Very Easy", "Easy", "OK", "Difficult"};
    const QStringList searches = {"Quick", "As you type", "GO"};
    // The fax number caption appears only in the FaxDialog entry.
    const QString fax = QStringLiteral("FAX No : ") + maker::faxNumber();
    // The first entry of each list is the page or dialog title. The rest are its other captions,
    // in any order.
    const std::map<std::string, QStringList> pages = {
        {"Page0Summary",
         QStringList{"Summary",
                     "The Objective of Quillmark software is to produce products that you as the "
                     "user will find most interesting and useful.  We have a range of products "
                     "at various stages of planning and development and would greatly "
                     "appreciate it if you would take a few moments to fill in this "
                     "questionnaire and then send it to us by FAX, email or post.",
                     "1.1  Do you think The Melodrome is value for money?",
                     "If No what disappoints you?",
                     "1.2  Would you be interested in a Melodrome 1997 to be issued in October "
                     "1997?"} +
             yesNo + yesNo},
        {"Page1Melodrome1997",
         QStringList{"Melodrome 1997",
                     "1.3  Which of the following enhancements would you like to have? Please "
                     "rank each option from 1 to 9, where 1 is the most important and 9 is the "
                     "least.",
                     "Valuation facility which gives a market value for your collection.",
                     "Ability to add your own recording.", "Ratings and recommendations for CD's.",
                     "Links between artists on the same record label.",
                     "Searching based on Category.", "Searching based on Year.",
                     "Filtering records to show only albums, singles , orther or various artists.",
                     "Chart and sales information.", "Album reviews",
                     "1.4 Would the addition of the above features change a decision not to buy "
                     "an updated 1997 CD?"} +
             yesNo},
        {"Page2MusicCategories",
         QStringList{"Music Categories",
                     "1.5 We are considering a range of more specific products which will "
                     "provide much greater detail including sleeve images, artists profiles "
                     "including picture, sales statistics and possibly film clips.",
                     "Which of the following would interest you?", "Are there others?"} +
             maker::musicCategoryTitles()},
        {"Page3FileData",
         QStringList{"File Data",
                     "1.6 The inclusion of data which attracts a royalty e.g. film clips could "
                     "significantly increase the cost of the product.  It may therefore come "
                     "down to a trade-off between content and price.  What price would you "
                     "consider to be the limit you would pay for a specialist CD-ROM?",
                     "£15", "£20", "£25", "£30", "£35", "£40", "£45"}},
        {"Page4Quillmark",
         QStringList{"Quillmark",
                     "1.7 We are currently working on a series of new Quillmark CD ROMs.  Which "
                     "would interest you?",
                     "Are there any other files you might like?"} +
             maker::quillmarkTitles()},
        {"Page5Content",
         QStringList{"Melodrome Content",
                     "2.1 Would you have liked more information in the Melodrome?  Any "
                     "suggestions for improvement.",
                     "If Yes, what would you have liked to see?",
                     "2.2 Which do you feel is the correct balance?",
                     "Less Data & more profiles/pictures",
                     "Status quo i.e. emphasis on data with no/few profiles/pictures",
                     "2.3 How good was the help text?"} +
             yesNo + rating},
        {"Page6Searching",
         QStringList{
             "Searching", "3.1 What did you think of the music information provided?",
             "Which configuration did you find most useful?", "Artists:", "As  you type", "Quick",
             "GO", "Albums:", "Tracks:", "3.3 Was it useful to have the alternative search types?",
             "3.4 How easy was it to find the title you were interested in?",
             "3.5 Did you use the short cut links to other recordings by a particular "
             "artist? (If you were unaware of these, see the searching tips of help).",
             "3.6 What improvements would you like to see in the methods of "
             "searching?"} +
             rating + searches + searches + ease + yesNo + yesNo},
        {"Page7Collections",
         QStringList{"Collections", "4.1 Have you built your own collection?",
                     "4.2 How easy was it to build your own collection?",
                     "What were the difficulties?",
                     "4.3 Is there anything else that you would have found useful in the "
                     "collection section?",
                     "If yes then what additional features would you like?"} +
             yesNo + ease + yesNo},
        {"Page8Connections",
         QStringList{"Connections", "5.1 Did you use the connections section?",
                     "5.2 Did you apply for the free Internet trial?",
                     "5.3 Is there something you would have liked to have included in a "
                     "connections section?",
                     "If yes what?"} +
             yesNo + yesNo + yesNo},
        {"Page9Shopping",
         QStringList{"Shopping", "6.1 Do you use the shopping directory?",
                     "6.2 Do you have internet access? ",
                     "If Yes, would you use it to order Music CD's?",
                     "Comment:", "6.3 What did you think of the shop information provided?",
                     "6.4 Is there another feature that would greatly enhance this sections "
                     "usefulness?",
                     "If yes what is it?"} +
             yesNo + yesNo + yesNo + rating + yesNo},
        {"Page10YourDetails",
         {"Your Details",
          "Title:", "Surname:", "Christian Name:", "Address:", "Town:", "Post Code:", "Age:",
          "By returning this questionnaire I agree that personal data and other information "
          "contained in the completed questionnaire will be held by you on the Quillmark "
          "customer database.",
          " Tick this box if you DO NOT wish to receive any further product information from "
          "Quillmark"}},
        {"Page11Send",
         QStringList{"", "&Print", "Print completed Questionnaire and return by post to Quillmark.",
                     maker::tradingName() + " ", "&Fax",
                     "FAX completed Questionnaire to Quillmark.",
                     "Fax Number : " + maker::faxNumber(), "E-&Mail",
                     "E-Mail completed Questionnaire to Quillmark.",
                     "E-Mail Address : " + maker::salesEmail(),
                     "Note : Questionnaire answers will not be saved."} +
             maker::postalAddress()},
        {"PrintDialog", {"Print Questionnaire", "Printer :", "Ok", "Cancel", "&Setup"}},
        {"FaxDialog",
         {"FAX Questionnaire", "Printer :", "Ok", "Cancel", "&Setup",
          "Select your Fax printer if you wish to Fax this Questionnaire.        " + fax}},
    };
    // A window with no entry, here ComposeWindow, gets an empty list, which the caption test takes
    // as a reason to skip.
    const auto found = pages.find(window);
    if (found == pages.end()) {
        return {};
    }
    // Only the captions after the title are sorted, so the title stays first. For example,
    // {Shopping, Yes, No} becomes {Shopping, No, Yes}.
    QStringList captions = found->second;
    const QString title = captions.takeFirst();
    captions.sort();
    captions.prepend(title);
    return captions;
}

// Every caption as the questionnaire gives it, letter for letter: a long caption wraps on the
// screen without a break put into its text.
TEST_P(Survey32Windows, EveryCaptionIsTheGivenText) {
    // The expected captions are looked up by case name, so each WindowCase name must match a key
    // of the table above.
    const QStringList expected = expectedCaptions(GetParam().name);
    // GTEST_SKIP returns from the test body, so the window is never opened for a skipped case.
    if (expected.isEmpty()) {
        GTEST_SKIP() << "a window of the platform's mail layer, with no given captions";
    }
    GetParam().open(host_, [&](QWidget& w) {
        // Every page lives in the one questionnaire window. For it, captions are therefore taken
        // from the visible page's group box rather than the whole window; if several were visible,
        // the last one found would be used. Other windows are compared whole.
        QWidget* shown = &w;
        if (auto* window = qobject_cast<frmQuestionnaire*>(&w)) {
            for (QGroupBox* page : window->fraQuestions) {
                if (page->isVisible()) {
                    shown = page;
                }
            }
        }
        // The printer's name and its queue's state are what the print system says, not captions.
        EXPECT_EQ(captionsOf(shown, {QStringLiteral("lblPrinter"), QStringLiteral("lblPrinterState")}),
                  expected);
    });
}

// The empty instantiation name puts no prefix before the suite name. Each test is suffixed with
// its case name, such as Page0Summary.
INSTANTIATE_TEST_SUITE_P(, Survey32Windows, ::testing::ValuesIn(windows()),
                         [](const auto& info) { return std::string(info.param.name); });

// Each page hands the focus to its first control; a hidden page never holds it.
TEST(QuestionnaireFocus, EachPageStartsOnItsFirstControl) {
    // host is never referenced by name. It is built before the window and outlives it, and its
    // destructor checks that no scripted answer was left unused.
    ScriptedUiHost host;
    frmQuestionnaire window;
    checkShown(window, [&](QWidget& w) {
        // All twelve pages are checked in one window. The focus is checked before each advance,
        // and there is no advance after the last page.
        for (int page = 0; page < kPages; ++page) {
            QWidget* focus = w.focusWidget();
            ASSERT_NE(focus, nullptr) << "page " << page;
            // The focus must sit inside the current page's group box, not a hidden earlier page.
            // It must also be the first expected tab stop of the whole window.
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
    // controls() gives the page builder's widgets by name. value() on a missing key in a pointer
    // map gives nullptr, which the ASSERT below reports with that row's expected name.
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
    // The ASSERT ends the test at the first missing control, so the rows after it are not checked.
    for (const auto& row : rows) {
        ASSERT_NE(row.control, nullptr) << row.name;
        // simplified() trims and collapses whitespace. The leading space of the checkbox caption
        // and the double space after "1.1" in the page text therefore do not count: " Tick this
        // box..." compares equal to the row's text.
        EXPECT_EQ(accessibleName(row.control).simplified(), row.name);
    }
}
