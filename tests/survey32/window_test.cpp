/*
 * Tests for the frmQuestionnaire window, whose sizes are given in twips. They cover the caption,
 * size, twelve page frames and navigation buttons, the empty starting state, text box limits, the
 * check-box order on page four and the maker details on the send page. They also cover how option
 * clicks, rank entries, Escape, the close box and Exit behave. Controls are reached through the
 * name maps from controls(), and answers through answers().
 */
#include "survey32/questionnaire/frm_questionnaire.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/twips.h"
#include "survey32/maker.h"
#include "tests/support/scripted_ui_host.h"

using namespace survey32;
using platform::ui::twipsToPixelsX;
using platform::ui::twipsToPixelsY;

namespace {

// Gathers the text of every QLabel below a page, at any depth, so a test can look for a line
// without knowing which label holds it.
QStringList labelTexts(QWidget* page) {
    QStringList texts;
    for (QLabel* l : page->findChildren<QLabel*>()) {
        texts << l->text();
    }
    return texts;
}

}  // namespace

TEST(QuestionnaireWindow, HasTheSpecifiedCaptionSizeAndPages) {
    testing_support::ScriptedUiHost ui;
    frmQuestionnaire w;
    EXPECT_EQ(w.windowTitle(), "The Melodrome Questionnaire");
    // Expected sizes are converted from twips on each axis, so the check follows the display's
    // resolution rather than fixed pixels.
    EXPECT_EQ(w.size(), QSize(twipsToPixelsX(8010), twipsToPixelsY(5550)));
    ASSERT_EQ(w.fraQuestions.size(), 12);
    // The last of the twelve frames, the send page, has an empty caption.
    const QStringList captions = {"Summary",   "Melodrome 1997", "Music Categories",
                                  "File Data", "Quillmark",      "Melodrome Content",
                                  "Searching", "Collections",    "Connections",
                                  "Shopping",  "Your Details",   ""};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(w.fraQuestions[i]->title(), captions[i]);
        EXPECT_EQ(w.fraQuestions[i]->geometry(),
                  QRect(twipsToPixelsX(60), 0, twipsToPixelsX(7875), twipsToPixelsY(5055)));
    }
    EXPECT_EQ(w.cmdPrevious->text(), "P&revious");
    EXPECT_EQ(w.cmdNext->text(), "&Next");
    EXPECT_EQ(w.cmdExit->text(), "E&xit");
    EXPECT_EQ(w.cmdNext->geometry().topLeft(), QPoint(twipsToPixelsX(5280), twipsToPixelsY(5160)));
}

TEST(QuestionnaireWindow, OpensWithNothingAnswered) {
    testing_support::ScriptedUiHost ui;
    frmQuestionnaire w;
    for (QRadioButton* option : w.findChildren<QRadioButton*>()) {
        EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();
    }
    for (QCheckBox* box : w.findChildren<QCheckBox*>()) {
        EXPECT_EQ(box->checkState(), Qt::Unchecked) << box->objectName().toStdString();
    }
    for (QWidget* box : w.controls().textBoxes) {
        EXPECT_EQ(textOf(box), "") << box->objectName().toStdString();
    }
    // Twenty-five option groups exist in all, and the loop above has already checked that none of
    // their buttons starts out checked.
    EXPECT_EQ(w.controls().optionGroups.size(), 25);
}

TEST(QuestionnaireWindow, TextBoxesHaveTheirLimits) {
    testing_support::ScriptedUiHost ui;
    frmQuestionnaire w;
    auto maxLength = [&](const char* name) {
        return qobject_cast<QLineEdit*>(w.controls().textBoxes.value(name))->maxLength();
    };
    EXPECT_EQ(maxLength("txtTitle"), 5);
    EXPECT_EQ(maxLength("txtSurname"), 25);
    for (int k = 0; k <= 8; ++k) {
        // Each of the rank boxes 0 to 8 takes a single character.
        EXPECT_EQ(maxLength(QStringLiteral("txtQuestion23(%1)").arg(k).toLatin1()), 1);
    }
    // These answers take several lines, so they are QPlainTextEdit rather than QLineEdit.
    for (const char* multi : {"txtQuestion2", "txtQuestion9", "txtQuestion11", "txtQuestion12",
                              "txtQuestion15", "txtAddress"}) {
        EXPECT_NE(qobject_cast<QPlainTextEdit*>(w.controls().textBoxes.value(multi)), nullptr)
            << multi;
    }
}

TEST(QuestionnaireWindow, CheckBoxesCarryTheCatalogueCaptionsAndPageFourShowsThirteenFourth) {
    testing_support::ScriptedUiHost ui;
    frmQuestionnaire w;
    const auto page2 = w.controls().checkArrays.value("chkQuestion25");
    const auto page4 = w.controls().checkArrays.value("chkQuestion27");
    ASSERT_EQ(page2.size(), 9);
    ASSERT_EQ(page4.size(), 14);
    EXPECT_EQ(page4[13]->text(), maker::quillmarkTitles()[13]);
    // The page is made visible and the window shown so that mapToGlobal gives real laid-out
    // positions to sort by.
    w.fraQuestions[4]->setVisible(true);
    w.show();
    QList<int> order;
    QList<QCheckBox*> byTop = page4;
    std::sort(byTop.begin(), byTop.end(), [](QCheckBox* a, QCheckBox* b) {
        return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
    });
    for (QCheckBox* box : byTop) {
        order << static_cast<int>(page4.indexOf(box));
    }
    // Box 13 is laid out fifth from the top, between boxes 3 and 4, even though it comes last in
    // the array.
    EXPECT_EQ(order, (QList<int>{0, 1, 2, 3, 13, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(QuestionnaireWindow, SendPageShowsTheMakersDetails) {
    testing_support::ScriptedUiHost ui;
    frmQuestionnaire w;
    w.controls();  // lays out every page
    const QStringList texts = labelTexts(w.fraQuestions[11]);
    // The trading-name label carries a trailing space, and it is matched exactly.
    EXPECT_TRUE(texts.contains(maker::tradingName() + " "));
    for (const QString& line : maker::postalAddress()) {
        EXPECT_TRUE(texts.contains(line)) << line.toStdString();
    }
    EXPECT_TRUE(texts.contains("Fax Number : " + maker::faxNumber()));
    EXPECT_TRUE(texts.contains("E-Mail Address : " + maker::salesEmail()));
    EXPECT_TRUE(texts.contains("Note : Questionnaire answers will not be saved."));
    EXPECT_EQ(w.controls().buttons.value("cmdPrint")->text(), "&Print");
    EXPECT_EQ(w.controls().buttons.value("cmdFax")->text(), "&Fax");
    EXPECT_EQ(w.controls().buttons.value("cmdEMail")->text(), "E-&Mail");
}

TEST(QuestionnaireWindow, AmpersandCaptionShowsAsACharacter) {
    testing_support::ScriptedUiHost ui;
    frmQuestionnaire w;
    // Qt shows && as one literal ampersand rather than a mnemonic marker, so the stored caption
    // holds it doubled.
    EXPECT_EQ(w.controls().optionGroups.value("optQuestion3")[0]->text(),
              "Less Data && more profiles/pictures");
}

TEST(QuestionnaireWindow, OptionClicksAndRankEntriesReachTheirHandlers) {
    testing_support::ScriptedUiHost ui;
    frmQuestionnaire w;
    w.controls().optionGroups.value("optArtists")[1]->click();
    EXPECT_EQ(w.answers().value("strArtists"), "As You Type");
    ui.answerBox(1);
    // Setting the text fires the rank check at once. Since 0 falls outside the 1-to-9 range, one
    // box appears and the text is left as typed.
    qobject_cast<QLineEdit*>(w.controls().textBoxes.value("txtQuestion23(4)"))->setText("0");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, "Enter a rank from 1 to 9.");
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.controls().textBoxes.value("txtQuestion23(4)"))->text(),
              "0");
}

TEST(QuestionnaireWindow, CloseBoxClosesTheWindowButEscapeDoesNot) {
    testing_support::ScriptedUiHost ui;
    frmQuestionnaire w;
    w.show();
    // Escape sent straight to the window must not hide it, while close() does.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
}

TEST(QuestionnaireWindowDeathTest, ExitEndsTheProgramAtOnce) {
    // Exit ends the whole process with status 0 inside the click, so the test runs it in a
    // death-test child.
    EXPECT_EXIT(
        {
            testing_support::ScriptedUiHost ui;
            frmQuestionnaire w;
            w.cmdExit->click();
        },
        ::testing::ExitedWithCode(0), "");
}
