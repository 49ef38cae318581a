/*
 * Tests the questionnaire's answer store and its rank check. Clicking an option stores a fixed
 * text in the variable named after the group, and the test reads that variable back. The rank
 * handler is given the nine rank texts and the changed index; it either stays silent or shows one
 * message box and one beep, which the scripted host records. A last test checks that the reply's
 * table of answer variables and the option groups found in the page data name exactly the same set
 * of variables.
 */
#include "survey32/questionnaire/answers.h"

#include <gtest/gtest.h>

#include <QSet>

#include "survey32/questionnaire/page_data.h"
#include "survey32/questionnaire/rank_checks.h"
#include "survey32/reply/reply_source.h"
#include "tests/support/scripted_ui_host.h"

using survey32::Answers;

// One row per click: the option group, the index clicked and the text expected in the group's
// variable afterwards.
struct OptionCase {
    const char* group;
    int index;
    const char* stored;  // nullptr: the variable stays as it was
};

class OptionHandlers : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionHandlers, StoreTheFixedTextNotTheCaption) {
    const OptionCase& c = GetParam();
    Answers answers;
    const QString variable = Answers::variableOf(c.group);
    // Clicking index 0 first puts a known text in the variable, so a row whose index is ignored
    // can be checked against it; for example, optQuestion26 at index 7 must leave whatever index 0
    // stored.
    answers.optionClicked(c.group, 0);
    const QString before = answers.value(variable);
    answers.optionClicked(c.group, c.index);
    // A null expected text means the second click changed nothing, so the value must still equal
    // the one read after the first click.
    EXPECT_EQ(answers.value(variable), c.stored != nullptr ? QString::fromUtf8(c.stored) : before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionHandlers,
    ::testing::Values(OptionCase{"optQuestion21", 0, "Yes"}, OptionCase{"optQuestion21", 1, "No"},
                      // Two-way groups read any index but 0 as No.
                      OptionCase{"optQuestion17a", 5, "No"},
                      OptionCase{"optQuestion3", 0, "Less Data & more profiles/pictures"},
                      OptionCase{"optQuestion3", 1,
                                 "Status quo i.e. emphasis on data with no/few profiles/pictures"},
                      OptionCase{"optQuestion20", 2, "Poor"},
                      OptionCase{"optQuestion18", 1, "Reasonable"},
                      OptionCase{"optArtists", 1, "As You Type"}, OptionCase{"optTracks", 2, "GO"},
                      OptionCase{"optQuestion7", 2, "Ok"}, OptionCase{"optQuestion11", 2, "OK"},
                      OptionCase{"optQuestion26", 6, "£45"},
                      // Longer groups ignore an index out of range.
                      OptionCase{"optQuestion26", 7, nullptr},
                      OptionCase{"optQuestion4", 3, nullptr},
                      OptionCase{"optQuestion7", -1, nullptr}));

// A fresh Answers reads an empty string for a variable never set, and variableOf swaps the group's
// "opt" prefix for "str", so "optQuestion17a" becomes "strQuestion17a".
TEST(OptionHandlers, VariablesStartEmpty) {
    Answers answers;
    EXPECT_EQ(answers.value("strQuestion21"), "");
    EXPECT_EQ(Answers::variableOf("optQuestion17a"), "strQuestion17a");
}

namespace {

// Pads the list with null strings up to nine entries, one per rank box; for example, ranks({"3",
// "4"}) gives "3", "4" and seven null strings.
QStringList ranks(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts) {
        list << QString::fromUtf8(t);
    }
    while (list.size() < 9) {
        list << QString();
    }
    return list;
}

}  // namespace

// One row per edit: the nine box texts, the index of the box just changed and the exact message
// expected, or null for none.
struct RankCase {
    const char* name;
    QStringList boxes;
    int changed;
    const char* message;  // nullptr: silent
};

class RankChecks : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankChecks, InformOnlyWithTheExactMessage) {
    const RankCase& c = GetParam();
    testing_support::ScriptedUiHost ui;
    // A reply to the message box is scripted only when a box is expected.
    if (c.message != nullptr) {
        ui.answerBox(1);
    }
    survey32::txtQuestion23_Change(c.boxes, c.changed);
    if (c.message == nullptr) {
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_EQ(ui.beeps(), 0);
        return;
    }
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, QString::fromUtf8(c.message));
    EXPECT_EQ(ui.boxes()[0].style, 48);
    EXPECT_EQ(ui.boxes()[0].title, "The Melodrome Questionnaire");
    EXPECT_EQ(ui.beeps(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RankChecks,
    ::testing::Values(RankCase{"Deleted", ranks({""}), 0, nullptr},
                      RankCase{"Unique", ranks({"3", "4"}), 1, nullptr},
                      RankCase{"Zero", ranks({"0"}), 0, "Enter a rank from 1 to 9."},
                      RankCase{"Letter", ranks({"x"}), 0, "Enter a rank from 1 to 9."},
                      RankCase{"Blank", ranks({" "}), 0, "Enter a rank from 1 to 9."},
                      // Once only, although two other boxes hold 3.
                      RankCase{"Duplicate", ranks({"3", "", "3", "3"}), 3,
                               "You have already entered rank '3'. Enter another rank number."},
                      // A refused entry elsewhere is skipped.
                      RankCase{"RefusedElsewhereSkipped", ranks({"0", "", "7"}), 2, nullptr},
                      RankCase{"LetterElsewhereNoDuplicate", ranks({"a", "5"}), 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The reply names its answers through a table checked when compiled; the pages name their option
// groups in their data. Both must speak of the same variables, or a reply line would go blank.
TEST(AnswerVariables, TheReplyAndThePagesNameTheSameVariables) {
    // Collects each page's variables: the element's own name for an Options element, and the group
    // of every option column in any element.
    QSet<QString> onPages;
    for (const survey32::PageData& page : survey32::questionnairePages()) {
        for (const survey32::PageElement& e : page.elements) {
            if (e.kind == survey32::PageElement::Kind::Options) {
                onPages.insert(Answers::variableOf(e.name));
            }
            for (const survey32::OptionColumn& c : e.columns) {
                onPages.insert(Answers::variableOf(c.group));
            }
        }
    }
    QSet<QString> inReply;
    // Every entry of the reply's table must map to a name that Answers knows; comparing sets
    // ignores both order and repeats.
    for (const survey32::AnswerVariable& v : survey32::kAnswerVariables) {
        const QString name = survey32::variableName(v.answer);
        inReply.insert(name);
        EXPECT_TRUE(Answers::isVariable(name)) << name.toStdString();
    }
    EXPECT_EQ(inReply, onPages);
    // An unknown question number is not a variable, and neither is a group name that still carries
    // its "opt" prefix.
    EXPECT_FALSE(Answers::isVariable("strQuestion99"));
    EXPECT_FALSE(Answers::isVariable("optQuestion21"));
}
