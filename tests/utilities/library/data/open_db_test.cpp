// Opening a database through blnOpenDB: every refusal the engine makes for a real database in
// that state, a file or a catalogue of a server, is classified by intErrorDB into its box and
// decision.
#include "utilities/library/data/open_db.h"

#include <gtest/gtest.h>

#include "platform/dao/db_engine.h"
#include "platform/ui/msgbox.h"
#include "tests/support/scripted_ui_host.h"
#include "tests/utilities/library/data/db_test_files.h"
#include "utilities/library/data/db_errors.h"
#include "utilities/library/data/library_state.h"

using testing_support::ScriptedUiHost;
using namespace utilities;
namespace ui = platform::ui;

namespace {

// Carriage return, which joins the lines of every prompt checked here.
const QChar kCR(13);

class OpenDBCases : public db_test_files::StoreFixture {
  protected:
    // A host every test of the fixture has, also where the test builds its own.
    ScriptedUiHost host;
};
// Each TEST_P runs once on each store.
class OpenDB : public testing_support::OnBothStores<OpenDBCases> {};
OVER_BOTH_STORES(OpenDB);
// What only a file can be, and what is decided before any store is reached.
class OpenDBFile : public OpenDBCases {};

// The report that follows every refusal the user gives up on.
void expectGaveUp(const ScriptedUiHost& host, size_t boxes) {
    // ASSERT here returns from this helper only, not from the calling test.
    ASSERT_EQ(host.boxes().size(), boxes);
    // The last box is the report; earlier ones are the questions.
    const auto& report = host.boxes().back();
    EXPECT_TRUE(report.prompt.contains("Routine <blnOpenDB>")) << report.prompt.toStdString();
    EXPECT_TRUE(report.prompt.endsWith(QString(kCR) + kCR + "Error opening database"));
    EXPECT_EQ(report.title, "Error");
}

}  // namespace

TEST_P(OpenDB, OpensInTheChosenWorkspace) {
    const QString db = database();
    // -1 means the database opened. The globals gdbCurrent and gwsCurrent are set to it and to
    // workspace 0.
    EXPECT_EQ(blnOpenDB(db, 0, -1, 0), -1);
    EXPECT_TRUE(gdbCurrent.isOpen());
    EXPECT_EQ(gwsCurrent.impl(), platform::dao::DBEngine::instance().Workspaces(0).impl());
    EXPECT_TRUE(host.boxes().empty());
    // gdbCurrent is global, so it is closed here to leave nothing open for later tests.
    gdbCurrent.Close();
}

TEST_P(OpenDB, MissingFileGivesUpWhicheverButton) {
    for (const int answer : {ui::vbOK, ui::vbCancel}) {
        ScriptedUiHost h;
        // The first answer is for the "could not find" question, the second for the report that
        // follows.
        h.answerBox(answer);
        h.answerBox(ui::vbOK);
        const QString missing = location("missing.mdb");
        EXPECT_EQ(blnOpenDB(missing, 0, 0, 0), 0);
        ASSERT_FALSE(h.boxes().empty());
        EXPECT_EQ(h.boxes()[0].prompt,
                  "Could not find file " + missing + "." + kCR + "Please rectify");
        EXPECT_EQ(h.boxes()[0].style, 49);
        EXPECT_EQ(h.boxes()[0].title, "DataBase Error");
        // The engine's number and the routine are kept in the global gDBError.
        EXPECT_EQ(gDBError.intNumber, 3024);
        EXPECT_EQ(gDBError.strRoutine, "blnOpenDB");
        expectGaveUp(h, 2);
    }
}

TEST_F(OpenDBFile, CorruptFilesAskForRepairAndNoGivesUp) {
    // A file that is no database (3049) and a damaged one (3000 carrying -1209) ask alike.
    for (const QString& db : {files.notADatabase(), files.damaged()}) {
        ScriptedUiHost h;
        // No to the repair question leads to the report, answered by the second reply.
        h.answerBox(ui::vbNo);
        h.answerBox(ui::vbOK);
        EXPECT_EQ(blnOpenDB(db, 0, 0, 0), 0);
        ASSERT_FALSE(h.boxes().empty());
        EXPECT_EQ(h.boxes()[0].prompt,
                  "The Database " + db + " is corrupt." + kCR + "Do you wish to repair it ?");
        EXPECT_EQ(h.boxes()[0].style, 52);
        expectGaveUp(h, 2);
    }
}

TEST(OpenDBDeathTest, RepairAnswerEndsTheProgram) {
    db_test_files::Folder files;
    const QString db = files.damaged();
    // Yes ends the program inside blnOpenDB with code 0; if blnOpenDB returned instead, the child
    // would exit with 3.
    EXPECT_EXIT(
        {
            ScriptedUiHost h;
            h.answerBox(ui::vbYes);
            blnOpenDB(db, 0, 0, 0);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {
// Lets the holder of an exclusive open go when the in-use question is answered.
class ReleasingHost : public ScriptedUiHost {
  public:
    platform::dao::Database held;
    int messageBox(const QString& prompt, int style, const QString& title) override {
        // Closes the exclusive hold while the in-use question is open, so the retry that follows
        // finds the database free.
        if (prompt.contains("in use by another user") && held.isOpen()) {
            held.Close();
        }
        return ScriptedUiHost::messageBox(prompt, style, title);
    }
};
}  // namespace

TEST_P(OpenDB, InUseRetriesUntilTheEngineAccepts) {
    const QString db = database();
    ReleasingHost h;
    // The second argument opens the holder's database exclusively, so blnOpenDB is refused.
    h.held = platform::dao::DBEngine::instance().Workspaces(0).OpenDatabase(db, true);
    h.answerBox(ui::vbRetry);
    EXPECT_EQ(blnOpenDB(db, 0, 0, 0), -1);
    // One box only: the single Retry led to a successful open.
    ASSERT_EQ(h.boxes().size(), 1U);
    EXPECT_EQ(h.boxes()[0].prompt, "The database " + db + " is in use by another user." + kCR +
                                       "Please rectify and select Retry");
    EXPECT_EQ(h.boxes()[0].style, 53);
    EXPECT_EQ(gDBError.intNumber, -8194) << "the reserved error's own number is kept";
    gdbCurrent.Close();
}

TEST_P(OpenDB, InUseCancelGivesUp) {
    const QString db = database();
    // Held for the whole test, so the only way out is Cancel.
    auto held = platform::dao::DBEngine::instance().Workspaces(0).OpenDatabase(db, true);
    ScriptedUiHost h;
    h.answerBox(ui::vbCancel);
    h.answerBox(ui::vbOK);
    EXPECT_EQ(blnOpenDB(db, 0, 0, 0), 0);
    expectGaveUp(h, 2);
}

TEST_P(OpenDB, ADatabaseOfAnotherProgramIsNoAccessDatabase) {
    const QString db = foreignDatabase();
    ScriptedUiHost h;
    h.answerBox(ui::vbOK);
    h.answerBox(ui::vbOK);
    EXPECT_EQ(blnOpenDB(db, 0, 0, 0), 0);
    ASSERT_FALSE(h.boxes().empty());
    EXPECT_EQ(h.boxes()[0].prompt,
              "The file " + db + " is not an Access Database." + kCR + "unable to continue");
    EXPECT_EQ(h.boxes()[0].style, 48);
    expectGaveUp(h, 2);
}

// The store is never reached: a workspace position beyond the collection is refused first.
TEST_F(OpenDBFile, OtherErrorsShowNumberWithLeadingBlankAndDescription) {
    const QString db = files.database();
    ScriptedUiHost h;
    h.answerBox(ui::vbOK);
    h.answerBox(ui::vbOK);
    // Workspace 42 does not exist, so this refusal comes before any store is reached.
    EXPECT_EQ(blnOpenDB(db, 0, 0, 42), 0);
    ASSERT_FALSE(h.boxes().empty());
    // Built after the call, since the number is only known from gDBError. Note the blank before
    // it.
    const QString expectedStart =
        "Error in database " + db + "." + kCR + " " + QString::number(gDBError.intNumber) + " - ";
    EXPECT_GT(gDBError.intNumber, 0);
    EXPECT_TRUE(h.boxes()[0].prompt.startsWith(expectedStart)) << h.boxes()[0].prompt.toStdString();
    EXPECT_TRUE(h.boxes()[0].prompt.endsWith(gDBError.strDescription));
    EXPECT_EQ(h.boxes()[0].style, 48);
    expectGaveUp(h, 2);
}

TEST_F(OpenDBFile, NegativeUnknownNumbersShowTheirMinusSign) {
    host.answerBox(ui::vbOK);
    EXPECT_EQ(intErrorDB(3000, "Reserved error (-1524); there is no message", 7, "x.mdb", "me"),
              kDBGiveUp);
    EXPECT_EQ(host.boxes()[0].prompt, QString("Error in database x.mdb.") + kCR +
                                          "-1524 - Reserved error (-1524); there is no message");
    EXPECT_EQ(gDBError.intLine, 7);
}

TEST(ReservedNumber, ParsesTheFirstParenthesis) {
    using O = ReservedParse::Outcome;
    struct Case {
        const char* text;
        O outcome;
        int number;
    };
    // The first parenthesis decides. No parenthesis, an empty one or non-digits give NoNumber. A
    // ')' before '(' or 99999 is a Fault.
    const Case cases[] = {
        {"Reserved error (-1209); there is no message for this error.", O::Number, -1209},
        {"(-8194)", O::Number, -8194},
        {"a (12) b (13)", O::Number, 12},
        {"no parenthesis", O::NoNumber, 0},
        {"open ( only", O::NoNumber, 0},
        {"empty ()", O::NoNumber, 0},
        {"words (abc)", O::NoNumber, 0},
        {"close ) before open (1)", O::Fault, 0},
        {"too big (99999)", O::Fault, 0},
    };
    for (const auto& c : cases) {
        const ReservedParse p = parseReservedNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(p.outcome, c.outcome) << c.text;
        // The number is checked only where one was found.
        if (c.outcome == O::Number) {
            EXPECT_EQ(p.number, c.number) << c.text;
        }
    }
}

TEST(ReservedNumberDeathTest, TextWithoutNumberEndsAfterItsBox) {
    // A reserved text without a number shows its box and then ends with code 1; exit(3) would show
    // a return instead.
    EXPECT_EXIT(
        {
            ScriptedUiHost h;
            h.answerBox(ui::vbOK);
            IntErrorAcc2Reserved("Reserved error; no number");
            std::exit(3);
        },
        ::testing::ExitedWithCode(1), "");
}
