// The lock routines against the engine's real record locks, on a file and on a catalogue of a
// server; "another user" is a second process, this test binary run again, holding an edit on the
// first record.
#include "utilities/library/data/record_locks.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <iostream>
#include <string>
#include <tuple>

#include "platform/dao/db_engine.h"
#include "platform/files/paths.h"
#include "platform/runtime/app.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "tests/support/scripted_ui_host.h"
#include "tests/support/stores.h"

using namespace platform::dao;
using platform::Boolean;
using testing_support::Store;

namespace {

// Name of the environment variable that passes the database location to the holder process.
const char* const kHolderDb = "RECORD_LOCK_HOLDER_DB";

// The other user: a child process that edits the first record of table t and keeps the edit
// until its input is closed.
class LockHolder {
  public:
    explicit LockHolder(const QString& db) {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(kHolderDb, db);
        child_.setProcessEnvironment(env);
        // Runs this same binary filtered to the holder test. The disabled flag is needed because
        // the DISABLED_ prefix would otherwise skip it.
        child_.start(QCoreApplication::applicationFilePath(),
                     {"--gtest_filter=RecordLockHolder.DISABLED_HoldsTheFirstRecord",
                      "--gtest_also_run_disabled_tests"});
        // Each wait lasts up to 30 seconds. It returns false on timeout or when the child ends,
        // which ends the loop without the lock.
        while (child_.waitForReadyRead(30000)) {
            while (child_.canReadLine()) {
                if (child_.readLine().trimmed() == "held") {
                    return;
                }
            }
        }
        ADD_FAILURE() << "the holder never took the lock";
    }
    // Releases on destruction, so the child does not outlive the test.
    ~LockHolder() { release(); }

    void release() {
        if (child_.state() != QProcess::NotRunning) {
            // Closing the child's input ends its read loop, so it cancels the edit and exits.
            child_.closeWriteChannel();
            child_.waitForFinished(30000);
        }
    }

  private:
    QProcess child_;
};

// Lets a test act while a box is open, as the other user may while the question waits.
class AnsweringHost : public testing_support::ScriptedUiHost {
  public:
    // Actions run in order, one for each box shown.
    void whileAsked(std::function<void()> action) { actions_.push_back(std::move(action)); }

    int messageBox(const QString& prompt, int style, const QString& title) override {
        if (!actions_.empty()) {
            // Runs before the scripted answer is taken, as if the other user acted while the
            // question was open.
            actions_.front()();
            actions_.pop_front();
        }
        return ScriptedUiHost::messageBox(prompt, style, title);
    }

  private:
    std::deque<std::function<void()>> actions_;
};

// One get/free routine pair, the recordset type it is opened with and the box texts that pair
// shows.
struct Twin {
    const char* name;
    int type;
    Boolean (*getLock)(Recordset&, const QString&);
    Boolean (*freeLock)(Recordset&, const QString&);
    // The locked question's style: 53 for the table pair, 5 for the dynaset pair.
    int lockedStyle;
    const char* getRoutine;
    const char* getFailure;  // for the table "empty"
    const char* freeRoutine;
    const char* freeFailure;
};

// Lets gtest print a parameter by its name.
void PrintTo(const Twin& twin, std::ostream* os) {
    *os << twin.name;
}

const Twin kTwins[] = {
    {"Table", dbOpenTable, utilities::blnGetTableLock, utilities::blnFreeTableLock, 53,
     "blnGetTableLock", "Unable to lock record in the table empty!", "blnFreeTableLock",
     "Unable to free record lock"},
    {"Dynaset", dbOpenDynaset, utilities::blnGetDynasetLock, utilities::blnFreeDynasetLock, 5,
     "blnGetDynasetLock", "Unable to lock record in dynaset!", "blnFreeDynasetLock",
     "Unable to free record lock!"},
};

// Each twin of routines on each store.
class RecordLocks : public ::testing::TestWithParam<std::tuple<Twin, Store>>,
                    protected testing_support::StoreCase {
  protected:
    // The store is taken from the parameter in the constructor, so location() already uses it in
    // SetUp.
    RecordLocks() { store_ = std::get<1>(GetParam()); }
    void SetUp() override {
        // Table t holds rows 1 to 3; "empty" has none and drives the failure cases.
        db_ = ws().CreateDatabase(location());
        db_.Execute("CREATE TABLE t (n LONG)");
        for (int n = 1; n <= 3; ++n) {
            db_.Execute(QStringLiteral("INSERT INTO t (n) VALUES (%1)").arg(n));
        }
        db_.Execute("CREATE TABLE empty (n LONG)");
    }

    static const Twin& twin() { return std::get<0>(GetParam()); }
    static Workspace ws() { return DBEngine::instance().Workspaces(0); }
    QString location() {
        return locationIn(platform::files::toWindowsPath(dir_.filePath("locks.mdb")), "locks.mdb");
    }
    Recordset open(const QString& table = "t") { return db_.OpenRecordset(table, twin().type); }
    static std::int32_t current(Recordset& rs) { return rs["n"].Value().asLong(); }

    // Whether a user of another Database object can edit the first record.
    bool othersCanEdit() {
        // A separate Database object on each call, so a lock held through db_ blocks it.
        Database other = ws().OpenDatabase(location());
        Recordset rs = other.OpenRecordset("t", dbOpenTable);
        try {
            // Edit fails with 3260 while the record is locked elsewhere. CancelUpdate keeps the
            // probe from holding a lock itself.
            rs.Edit();
            rs.CancelUpdate();
            return true;
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), 3260);
            return false;
        }
    }

    QTemporaryDir dir_;
    Database db_;
};

// The server cases end in "_Server".
INSTANTIATE_TEST_SUITE_P(Twins, RecordLocks,
                         ::testing::Combine(::testing::ValuesIn(kTwins),
                                            testing_support::bothStores()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    testing_support::storeName(std::get<1>(info.param));
                         });

TEST_P(RecordLocks, GetLocksTheCurrentRecordAndFreeReleasesIt) {
    testing_support::ScriptedUiHost ui;
    Recordset rs = open();
    // Moving forward and back lands on the first record, the one locked.
    rs.MoveNext();
    rs.MovePrevious();
    EXPECT_EQ(twin().getLock(rs, "Catalogue"), -1);
    EXPECT_EQ(rs.EditMode(), dbEditInProgress);
    EXPECT_EQ(ui.appPointerHistory(), (std::vector<int>{11, 0}));
    // Proves a real engine lock, not just edit mode on this recordset.
    EXPECT_FALSE(othersCanEdit());

    EXPECT_EQ(twin().freeLock(rs, "Catalogue"), -1);
    EXPECT_EQ(rs.EditMode(), dbEditNone);
    // Freeing leaves the recordset on the record it locked.
    EXPECT_EQ(current(rs), 1);
    EXPECT_TRUE(othersCanEdit());
    EXPECT_EQ(ui.appPointer(), 0);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_P(RecordLocks, LockedByAnotherUserAsksAndCancelGivesFalse) {
    LockHolder holder(location());
    testing_support::ScriptedUiHost ui;
    Recordset rs = open();
    const struct {
        QString title;
        QString caption;
    } cases[] = {{"Catalogue", "Catalogue"}, {"", "Melodrome Utilities"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        const std::size_t before = ui.boxes().size();
        ui.answerBox(platform::ui::vbCancel);
        EXPECT_EQ(twin().getLock(rs, c.title), 0);
        ASSERT_EQ(ui.boxes().size(), before + 1);
        EXPECT_EQ(ui.boxes().back().prompt, "The record is currently locked by another user!");
        EXPECT_EQ(ui.boxes().back().style, twin().lockedStyle);
        EXPECT_EQ(ui.boxes().back().title, c.caption);
        EXPECT_EQ(ui.appPointer(), 0);
    }
    // One beep for each of the two questions.
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_EQ(rs.EditMode(), dbEditNone);
}

TEST_P(RecordLocks, RetryAfterTheOtherUserReleasedGetsTheLock) {
    LockHolder holder(location());
    AnsweringHost ui;
    Recordset rs = open();
    ui.answerBox(platform::ui::vbRetry);  // still held: asked again
    // Nothing happens during the first question, so its Retry is asked again. During the second
    // the holder lets go, so that Retry gets the lock.
    ui.whileAsked([] {});
    ui.answerBox(platform::ui::vbRetry);
    ui.whileAsked([&] { holder.release(); });
    EXPECT_EQ(twin().getLock(rs, ""), -1);
    EXPECT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_EQ(rs.EditMode(), dbEditInProgress);
    // Hourglass for each attempt, the default before each question and at the end.
    EXPECT_EQ(ui.appPointerHistory(), (std::vector<int>{11, 0, 11, 0, 11, 0}));
}

TEST_P(RecordLocks, OtherFailuresAreReportedWithTheRoutinesTexts) {
    testing_support::ScriptedUiHost ui;
    // The empty table has no current record, which gives error 3021.
    Recordset rs = open("empty");
    ui.answerBox(platform::ui::vbOK);
    EXPECT_EQ(twin().getLock(rs, "Catalogue"), 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_TRUE(ui.boxes()[0].prompt.startsWith("Error: 3021 "));
    EXPECT_TRUE(ui.boxes()[0].prompt.endsWith(
        QStringLiteral(" Routine <%1>\r\r%2").arg(twin().getRoutine, twin().getFailure)))
        << ui.boxes()[0].prompt.toStdString();
    EXPECT_EQ(ui.boxes()[0].style, 48);
    EXPECT_EQ(ui.boxes()[0].title, "Catalogue");
    EXPECT_EQ(ui.appPointer(), 0);

    // A recordset that is not set is reported too; it has no name to give.
    Recordset unset;
    ui.answerBox(platform::ui::vbOK);
    EXPECT_EQ(twin().getLock(unset, "Catalogue"), 0);
    EXPECT_TRUE(ui.boxes().back().prompt.startsWith("Error: 91 "));
    EXPECT_TRUE(ui.boxes().back().prompt.endsWith(
        twin().getRoutine == std::string("blnGetTableLock") ? "Unable to lock record in the table !"
                                                            : "Unable to lock record in dynaset!"));
    EXPECT_EQ(ui.boxes().size(), 2u);

    Recordset atEnd = open();
    atEnd.MoveLast();
    // Past the last record, so freeing fails with the free routine's text.
    atEnd.MoveNext();
    ui.answerBox(platform::ui::vbOK);
    EXPECT_EQ(twin().freeLock(atEnd, ""), 0);
    ASSERT_EQ(ui.boxes().size(), 3u);
    EXPECT_TRUE(ui.boxes()[2].prompt.endsWith(
        QStringLiteral(" Routine <%1>\r\r%2").arg(twin().freeRoutine, twin().freeFailure)))
        << ui.boxes()[2].prompt.toStdString();
    EXPECT_EQ(ui.boxes()[2].title, "Melodrome Utilities");
    EXPECT_EQ(ui.appPointer(), 0);
}

TEST_P(RecordLocks, FreeComesBackToTheRecordItLeft) {
    const struct {
        const char* where;
        std::function<void(Recordset&)> go;
        std::int32_t expected;
    } cases[] = {
        {"middle", [](Recordset& rs) { rs.MoveNext(); }, 2},
        {"last", [](Recordset& rs) { rs.MoveLast(); }, 3},
        {"before the first", [](Recordset& rs) { rs.MovePrevious(); }, 1},
    };
    testing_support::ScriptedUiHost ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Recordset rs = open();
        c.go(rs);
        EXPECT_EQ(twin().freeLock(rs, ""), -1);
        EXPECT_EQ(current(rs), c.expected);
    }
    Recordset empty = open("empty");
    EXPECT_EQ(twin().freeLock(empty, ""), -1);
    // Freeing on an empty table succeeds and leaves it at both BOF and EOF.
    EXPECT_TRUE(empty.BOF() && empty.Eof());
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(ui.appPointer(), 0);
}

}  // namespace

TEST(RecordLockHolder, DISABLED_HoldsTheFirstRecord) {
    const QString db = qEnvironmentVariable(kHolderDb);
    // Without the variable, as in a normal run, the holder does nothing.
    if (db.isEmpty()) {
        GTEST_SKIP();
    }
    // The child uses its own engine, as a second user would.
    DBEngine engine;
    Database database = engine.Workspaces(0).OpenDatabase(db);
    Recordset rs = database.OpenRecordset("t", dbOpenTable);
    // Edit takes the lock. std::endl flushes "held", so the parent's readLine sees it at once.
    rs.Edit();
    std::cout << "held" << std::endl;
    std::string line;
    // Waits until the parent closes input, keeping the lock.
    while (std::getline(std::cin, line)) {
    }
    rs.CancelUpdate();
}
