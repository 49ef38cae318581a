/*
 * Tests how the questionnaire window compiles its reply into twelve entries: eleven sections of
 * CR-ended lines, then one empty string. The fixture drives the window's controls, Compile_Reply
 * builds the reply, and whole texts are compared against nothingAnswered for an untouched form or
 * allAnswered after answerEverything. Further tests check that the reply is rebuilt on each call,
 * that awkward text is copied unchanged, that replyBody joins entries 0 to 10, and that a failing
 * ReplySource leaves the finished sections in place, blanks the rest and shows one message box.
 */
#include "survey32/reply/compile_reply.h"

#include <gtest/gtest.h>

#include "platform/runtime/error.h"
#include "tests/support/scripted_ui_host.h"
#include "tests/survey32/questionnaire_fixture.h"

using namespace testing_support;

namespace {

// A section: each line ends with a CR.
QString lines(std::initializer_list<QString> list) {
    // Appends a CR after every line, including the last, so lines({"A", "B"}) is "A\rB\r" and each
    // section ends in "\r".
    QString text;
    for (const QString& line : list) {
        text += line + QChar(13);
    }
    return text;
}

// The disclaimer appears in both expected replies, just before the line about product information.
const QString kDisclaimer = QStringLiteral(
    "By returning this questionnaire I agree that personal data and other information contained "
    "in the completed questionnaire will be held by you on the Quillmark customer database.");

// The reply of a form where nothing was touched keeps every heading and question with empty
// answers. Entry 0 shows the name line as three blanks, because title, first name and surname are
// each followed by a blank. The twelfth entry is an empty string.
QStringList nothingAnswered() {
    return {
        lines({"Your details ...", "   ", "", "", "", "Age : ", ""}),
        lines({"SUMMARY", "Q: Do you think The Melodrome is value for money?",
               "A: ", "If No what disappoints you?", "", "",
               "Q: Would you be interested in a Melodrome 1997 to be issued in October 1997?",
               "A: "}),
        lines({"MELODROME 1997", "",
               "Q: Which of the following enhancements would you like to have?",
               "Please rank each option from 1 to 9, where 1 is the most important, and 9 the "
               "least.",
               "A: ", "       Valuation facility which gives a market value for your collection.",
               "       Ability to add your own recordings.",
               "       Ratings and recommendations for CD's.",
               "       Links between artists on the same record label.",
               "       Searching based on category.", "       Searching based on Year.",
               "       Filtering recordings to show only albums, singles, other or various "
               "artists.",
               "       Chart and sales information.", "       Album Reviews.", "",
               "Q: Would the addition of the above features change your decision not to buy an "
               "updated 1997 CD?",
               "A: ", ""}),
        lines({"MUSIC CATEGORIES",
               "Q: We are considering a range of more specific products which will provide much "
               "greater detail including sleeve images,",
               "artists profiles including pictures, sales statistics and possibly film clips.",
               "Which of the following would interest you?", "", "Others : ", ""}),
        lines({"FILE DATA",
               "Q: The inclusion of data which attracts a royalty e.g. Film Clips could "
               "significantly increase the cost of the product.",
               "It may therefore come down to a trade off between content and price.",
               "What price would you consider to be the limit you would pay for a specialist "
               "CD?",
               "A: ", ""}),
        lines({"QUILLMARK", "Q: We are currently working on a series of new Quillmark CD ROMs.",
               "Which would interest you?", "A:  ", "",
               "Q: Are there any other files you might Like?", "A: "}),
        lines({"MELODROME CONTENT", "Q: Would you have liked more information in the Melodrome?",
               "A: ", "", "If Yes what would you have liked to see?", "", "",
               "Q: Which do you feel is the correct balance?", "A: ", "",
               "Q: How good is the help text?", "A: "}),
        lines({"SEARCHING",
               "Q: What did you think of the music information provided?",
               "A: ",
               "",
               "Q: Which configuration did you find most useful?",
               "A: Artists:    ",
               "   Albums:     ",
               "   Tracks:     ",
               "",
               "Q: Was it useful to have alternative search types?",
               "A: ",
               "",
               "Q: How easy was it to find the title you were interested in?",
               "A: ",
               "",
               "Q: Did you use the short cut links to other recordings by a particular artist?",
               "If you were unaware of these, see the searching tips section of help.",
               "A: ",
               "",
               "Q: What improvements would you like to see in the methods of searching?",
               "A: ",
               ""}),
        lines({"COLLECTIONS", "Q: Have you built your own collection?", "A: ", "",
               "Q: How easy was it to build your own collection?",
               "A: ", "What were your difficulties?", "", "",
               "Q: Is there anything else that you would have found useful in the collection "
               "section?",
               "A: ", "If Yes then what additional features would you like?", "", ""}),
        lines({"CONNECTIONS", "Q: Did you use the connections section?", "A: ", "",
               "Q: Did you apply for the free Internet trial?", "A: ", "",
               "Q: Is there something you would have liked to have included in a connections "
               "section?",
               "A: ", "If yes what?", "", ""}),
        lines({"SHOPPING",
               "Q: Do you use the shopping directory?",
               "A: ",
               "",
               "Q: Do you have internet access?",
               "A: ",
               "Would you use it to order music CD's?",
               "",
               "Comment : ",
               "",
               "Q: What did you think of the shop information provided?",
               "A: ",
               "",
               "Q: Is there another feature that would greatly enhance this sections "
               "usefulness?",
               "A: ",
               "If Yes what is it?",
               "",
               "",
               kDisclaimer,
               "Yes, I do wish to receive product information from Quillmark."}),
        QString()};
}

// Sets every control through the fixture's typeInto, clickOption and tick. The indices are chosen
// so that each stored text can be seen at its own place in allAnswered.
void answerEverything(survey32::frmQuestionnaire& w) {
    typeInto(w, "txtTitle", "Mrs");
    typeInto(w, "txtChristianName", "Ann");
    typeInto(w, "txtSurname", "Smith");
    typeInto(w, "txtAddress", "1 High St\r\nLeeds");
    typeInto(w, "txtTown", "Leeds");
    typeInto(w, "txtPostCode", "LS1 1AA");
    typeInto(w, "txtAge", "42");
    clickOption(w, "optQuestion21", 1);
    typeInto(w, "txtQuestion21", "Too dear");
    clickOption(w, "optQuestion22", 0);
    // The rank boxes txtQuestion23(0) to (8) receive 9 down to 1, so the first listed enhancement
    // is ranked 9 and "Album Reviews" is ranked 1.
    for (int k = 0; k <= 8; ++k) {
        typeInto(w, QStringLiteral("txtQuestion23(%1)").arg(k), QString::number(9 - k));
    }
    clickOption(w, "optQuestion24", 1);
    tick(w, "chkQuestion25", 0);
    // The partly checked box at index 4 still shows its caption, "Country & Western", in entry 3.
    tick(w, "chkQuestion25", 4, Qt::PartiallyChecked);  // greyed counts as ticked
    typeInto(w, "txtQuestion25", "Gregorian chant");
    clickOption(w, "optQuestion26", 2);
    // Boxes are ticked in the order 13, 0, 12, but entry 5 lists their captions by index, so index
    // 13's caption comes last.
    tick(w, "chkQuestion27", 13);  // shown fourth, listed last
    tick(w, "chkQuestion27", 0);
    tick(w, "chkQuestion27", 12);
    typeInto(w, "txtQuestion27", "Brass bands");
    clickOption(w, "optQuestion2", 0);
    typeInto(w, "txtQuestion2", "Lyrics\r\nSleeve notes");
    clickOption(w, "optQuestion3", 1);
    clickOption(w, "optQuestion20", 2);
    clickOption(w, "optQuestion4", 1);
    clickOption(w, "optArtists", 1);
    clickOption(w, "optAlbums", 0);
    clickOption(w, "optTracks", 2);
    clickOption(w, "optQuestion6", 0);
    clickOption(w, "optQuestion7", 2);
    clickOption(w, "optQuestion8", 1);
    typeInto(w, "txtQuestion9", "Search by label");
    clickOption(w, "optQuestion10", 0);
    clickOption(w, "optQuestion11", 2);
    typeInto(w, "txtQuestion11", "Slow");
    clickOption(w, "optQuestion12", 0);
    typeInto(w, "txtQuestion12", "Export");
    clickOption(w, "optQuestion13", 1);
    clickOption(w, "optQuestion14", 0);
    clickOption(w, "optQuestion15", 0);
    typeInto(w, "txtQuestion15", "Chat");
    clickOption(w, "optQuestion16", 1);
    clickOption(w, "optQuestion17", 0);
    clickOption(w, "optQuestion17a", 1);
    typeInto(w, "txtQuestion17", "Maybe later");
    clickOption(w, "optQuestion18", 0);
    clickOption(w, "optQuestion19", 0);
    typeInto(w, "txtQuestion19", "Price alerts");
    tick(w, "chkOtherInformation", -1);
}

// Starts from the empty reply. Sections that change throughout are rebuilt in full; the rest are
// patched with replace, so their question lines stay as nothingAnswered gives them.
QStringList allAnswered() {
    QStringList r = nothingAnswered();
    // Title, first name and surname are each followed by a blank, giving "Mrs Ann Smith ". The
    // address keeps its own CRLF inside a single reply line.
    r[0] = lines({"Your details ...", "Mrs Ann Smith ", "1 High St\r\nLeeds", "Leeds", "LS1 1AA",
                  "Age : 42", ""});
    r[1] = lines({"SUMMARY", "Q: Do you think The Melodrome is value for money?", "A: No",
                  "If No what disappoints you?", "Too dear", "",
                  "Q: Would you be interested in a Melodrome 1997 to be issued in October 1997?",
                  "A: Yes"});
    // An empty rank line is three blanks, the rank and four blanks. The adjacent literals join
    // into "       Valuation", which becomes "   9    Valuation" for rank 9. The last replace
    // fills in optQuestion24's answer.
    r[2].replace(
            "   "
            "    Valuation",
            "   9    Valuation")
        .replace(
            "   "
            "    Ability",
            "   8    Ability")
        .replace(
            "   "
            "    Ratings",
            "   7    Ratings")
        .replace(
            "   "
            "    Links",
            "   6    Links")
        .replace(
            "   "
            "    Searching based on category",
            "   5    Searching based on category")
        .replace(
            "   "
            "    Searching based on Year",
            "   4    Searching based on Year")
        .replace(
            "   "
            "    Filtering",
            "   3    Filtering")
        .replace(
            "   "
            "    Chart",
            "   2    Chart")
        .replace(
            "   "
            "    Album",
            "   1    Album")
        .replace("updated 1997 CD?\rA: \r", "updated 1997 CD?\rA: No\r");
    // The ticked captions go on their own lines after the question, each indented by five blanks,
    // before the blank line that ends the list.
    r[3].replace("interest you?\r\r",
                 "interest you?\r     Classical Collection\r"
                 "     Country & Western\r\r")
        .replace("Others : ", "Others : Gregorian chant");
    // QString::replace changes every "A: ", but entry 4 has only one, which receives
    // optQuestion26's text for index 2.
    r[4].replace("A: ", QStringLiteral("A: £25"));
    // Ticked captions here are indented by four blanks, and the "A:  " line keeps its two blanks
    // even when boxes are ticked.
    r[5] = lines({"QUILLMARK", "Q: We are currently working on a series of new Quillmark CD ROMs.",
                  "Which would interest you?", "A:  ", "    The Beatles Companion",
                  "    Gospel and Spirituals", "    Christmas Favourites", "",
                  "Q: Are there any other files you might Like?", "A: Brass bands"});
    r[6] = lines({"MELODROME CONTENT", "Q: Would you have liked more information in the Melodrome?",
                  "A: Yes", "", "If Yes what would you have liked to see?",
                  "Lyrics\r\nSleeve notes", "", "Q: Which do you feel is the correct balance?",
                  "A: Status quo i.e. emphasis on data with no/few profiles/pictures", "",
                  "Q: How good is the help text?", "A: Poor"});
    // The three configuration groups store "As You Type" for optArtists index 1, "Quick" for
    // optAlbums index 0 and "GO" for optTracks index 2, each after the fixed label.
    r[7] = lines({"SEARCHING",
                  "Q: What did you think of the music information provided?",
                  "A: Reasonable",
                  "",
                  "Q: Which configuration did you find most useful?",
                  "A: Artists:    As You Type",
                  "   Albums:     Quick",
                  "   Tracks:     GO",
                  "",
                  "Q: Was it useful to have alternative search types?",
                  "A: Yes",
                  "",
                  "Q: How easy was it to find the title you were interested in?",
                  "A: Ok",
                  "",
                  "Q: Did you use the short cut links to other recordings by a particular artist?",
                  "If you were unaware of these, see the searching tips section of help.",
                  "A: No",
                  "",
                  "Q: What improvements would you like to see in the methods of searching?",
                  "A: Search by label",
                  ""});
    r[8] = lines({"COLLECTIONS", "Q: Have you built your own collection?", "A: Yes", "",
                  "Q: How easy was it to build your own collection?", "A: OK",
                  "What were your difficulties?", "Slow", "",
                  "Q: Is there anything else that you would have found useful in the collection "
                  "section?",
                  "A: Yes", "If Yes then what additional features would you like?", "Export", ""});
    r[9] = lines({"CONNECTIONS", "Q: Did you use the connections section?", "A: No", "",
                  "Q: Did you apply for the free Internet trial?", "A: Yes", "",
                  "Q: Is there something you would have liked to have included in a connections "
                  "section?",
                  "A: Yes", "If yes what?", "Chat", ""});
    // optQuestion17a's "No" answers the question about ordering music, and txtQuestion17 follows
    // "Comment : ".
    r[10] = lines({"SHOPPING",
                   "Q: Do you use the shopping directory?",
                   "A: No",
                   "",
                   "Q: Do you have internet access?",
                   "A: Yes",
                   "Would you use it to order music CD's?",
                   "No",
                   "Comment : Maybe later",
                   "",
                   "Q: What did you think of the shop information provided?",
                   "A: Comprehensive",
                   "",
                   "Q: Is there another feature that would greatly enhance this sections "
                   "usefulness?",
                   "A: Yes",
                   "If Yes what is it?",
                   "Price alerts",
                   "",
                   kDisclaimer,
                   "No, I do not wish to receive product information from Quillmark."});
    return r;
}

// Requires exactly twelve entries. Each is compared as std::string so that a failure prints both
// texts, tagged with the entry's index.
void expectSections(const QStringList& actual, const QStringList& expected) {
    ASSERT_EQ(actual.size(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "entry " << i;
    }
}

}  // namespace

// Even an untouched form keeps every section and question; only the answers are empty.
TEST(CompileReply, NothingAnsweredKeepsEveryQuestionWithEmptyAnswers) {
    ScriptedUiHost ui;
    survey32::frmQuestionnaire w;
    w.Compile_Reply();
    expectSections(w.astrReply(), nothingAnswered());
}

TEST(CompileReply, AllAnsweredCopiesStoredTextsBoxesAndTickedCaptions) {
    ScriptedUiHost ui;
    survey32::frmQuestionnaire w;
    answerEverything(w);
    w.Compile_Reply();
    expectSections(w.astrReply(), allAnswered());
}

// The second compile must show the form's new state: the unticked box turns the last line back to
// "Yes", and the cleared age leaves "Age : " empty. Nothing from the first run may remain.
TEST(CompileReply, RebuildsFromScratchEachTime) {
    ScriptedUiHost ui;
    survey32::frmQuestionnaire w;
    answerEverything(w);
    w.Compile_Reply();
    tick(w, "chkOtherInformation", -1, Qt::Unchecked);
    typeInto(w, "txtAge", "");
    w.Compile_Reply();
    EXPECT_TRUE(
        w.astrReply()[10].endsWith("Yes, I do wish to receive product information from "
                                   "Quillmark.\r"));
    EXPECT_TRUE(w.astrReply()[0].contains("\rAge : \r"));
}

// Non-ASCII letters, markup-like characters, a backslash, a percent sign, CRLFs, a line holding
// only "." and 5000 more characters must all appear after "A: " exactly as typed.
TEST(CompileReply, BadInputIsCopiedUnchanged) {
    ScriptedUiHost ui;
    survey32::frmQuestionnaire w;
    QString awkward =
        QStringLiteral("Ünïcödé ÄÖÜ 日本語 . < > \\ % \r\n.\r\n") + QString(5000, 'w');
    typeInto(w, "txtQuestion9", awkward);
    w.Compile_Reply();
    EXPECT_TRUE(w.astrReply()[7].contains("A: " + awkward + "\r"));
}

// replyBody concatenates entries 0 through 10 with nothing between them and leaves out entry 11,
// as "[11]\r" is absent from the expected body.
TEST(CompileReply, MailBodyIsSectionsZeroToTenWithoutSeparators) {
    QStringList reply;
    for (int i = 0; i < 12; ++i) {
        reply << QStringLiteral("[%1]\r").arg(i);
    }
    EXPECT_EQ(survey32::replyBody(reply),
              "[0]\r[1]\r[2]\r[3]\r[4]\r[5]\r[6]\r[7]\r[8]\r[9]\r[10]\r");
}

TEST(CompileReply, ErrorKeepsTheSectionsBuiltSoFarAndIsReported) {
    // Reading the first text box of the "SEARCHING" section fails.
    struct FailingSource : survey32::ReplySource {
        // Raises an error only when the first text box of the searching section is read, so every
        // earlier section can be built in full.
        QString text(const QString& box) const override {
            if (box == "txtQuestion9") {
                platform::raiseError(platform::err::TypeMismatch);
            }
            return {};
        }
        QString answer(survey32::Answer) const override { return {}; }
        bool ticked(const QString&, int) const override { return false; }
        QString caption(const QString&, int) const override { return {}; }
    } source;
    ScriptedUiHost ui;
    // Scripts the reply to the single error box expected.
    ui.answerBox(1);
    QStringList reply;
    // The free Compile_Reply reads the answers through the given source and fills the list passed
    // to it. After the error the list still has twelve entries: entries up to 6 are built, and
    // entries 7 to 11 are empty.
    survey32::Compile_Reply(source, reply);
    ASSERT_EQ(reply.size(), 12);
    EXPECT_TRUE(reply[6].startsWith("MELODROME CONTENT"));
    for (int i = 7; i < 12; ++i) {
        EXPECT_EQ(reply[i], "") << "entry " << i;
    }
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, " 13 Type mismatch");
    EXPECT_EQ(ui.boxes()[0].style, 48);
    EXPECT_EQ(ui.beeps(), 1);
}
