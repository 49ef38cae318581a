// Killing melodrome-db at random moments of a restore, repair or compact: after every kill the
// database at its path opens, is sound, and holds either its old or its new content; leftover
// work files are never taken for the database.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <chrono>
#include <random>
#include <thread>

#include "platform/dao/db_engine.h"
#include "platform/dao/stores/sqlite/repair.h"
#include "platform/files/paths.h"
#include "platform/runtime/variant.h"
#include "tests/support/sandbox.h"
#include "tests/tools/melodrome-db/tool_process.h"

namespace {

using tool_test::tool;

constexpr int kKills = 50;
// Rows of 3 KB, each on a page of its own. Sizes at which one operation takes half a second
// to a second on a machine of this kind, by its load (a restore is one copy, a repair or a
// compaction a copy and a rewrite), and the whole loop stays well under two minutes.
constexpr int kRestoreRows = 30000;
constexpr int kWorkFileRows = 12000;

struct Content {
    QString marker;
    int rows = 0;
    bool operator==(const Content&) const = default;
};

QString win(const QString& hostPath) {
    return platform::files::toWindowsPath(hostPath);
}

void makeDatabase(const QString& hostPath, const QString& marker, int rows) {
    platform::dao::DBEngine engine;
    auto ws = engine.Workspaces(0);
    auto db = ws.CreateDatabase(win(hostPath));
    db.Execute("CREATE TABLE Marker (Word TEXT(10))");
    db.Execute("CREATE TABLE Big (Id LONG, Payload MEMO)");
    db.Execute(QStringLiteral("INSERT INTO Marker (Word) VALUES ('%1')").arg(marker));
    ws.BeginTrans();
    auto rs = db.OpenRecordset("Big");
    const QString payload = QString(3000, QLatin1Char('x'));
    for (int i = 0; i < rows; ++i) {
        rs.AddNew();
        rs["Id"].setValue(platform::Variant(std::int32_t(i)));
        rs["Payload"].setValue(platform::Variant(payload + QString::number(i)));
        rs.Update();
    }
    rs.Close();
    ws.CommitTrans();
    db.Close();
}

// Opens the database with the engine and reads what it holds; the file must be sound.
Content contentOf(const QString& hostPath) {
    EXPECT_TRUE(platform::dao::databaseIsSound(win(hostPath))) << hostPath.toStdString();
    platform::dao::DBEngine engine;
    auto db = engine.Workspaces(0).OpenDatabase(win(hostPath));
    auto marker = db.OpenRecordset("Marker");
    Content c{marker["Word"].Value().asString(), db.OpenRecordset("Big").RecordCount()};
    marker.Close();
    db.Close();
    return c;
}

class KillLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        root = testing_support::sandboxRoot() +
               QStringLiteral("/c/kill-%1-%2")
                   .arg(::testing::UnitTest::GetInstance()->current_test_info()->name())
                   .arg(::getpid());
        ASSERT_TRUE(QDir().mkpath(root + "/BackupDB"));
        db = root + "/Z_Vorn.mdb";
        seed = std::random_device{}();
    }
    void TearDown() override { QDir(root).removeRecursively(); }

    // A copy killed half-way leaves its hidden temporary file; it is no database, only disk.
    void removeTemporaryFiles() {
        for (const QString& name :
             QDir(root).entryList({".~melodrome-*"}, QDir::Files | QDir::Hidden)) {
            QFile::remove(root + '/' + name);
        }
    }

    // Runs the command to its end once, timing it; then kills it at random moments across that
    // time until it was killed kKills times while it ran, checking the database after every
    // attempt. next gives the arguments of each attempt from what the database holds.
    void killRepeatedly(
        const std::function<QStringList(const Content&)>& next,
        const std::function<void(const Content&)>& check,
        const std::function<void()>& between = [] {}) {
        QElapsedTimer whole;
        whole.start();
        const auto full = tool(next(contentOf(db)));
        ASSERT_EQ(full.status, 0) << full.err.toStdString();
        qint64 upperMs = whole.elapsed();
        RecordProperty("whole_operation_ms", static_cast<int>(upperMs));
        Content now = contentOf(db);
        check(now);
        std::mt19937 random(seed);
        int killed = 0;
        for (int attempt = 0; killed < kKills && attempt < 3 * kKills; ++attempt) {
            SCOPED_TRACE(
                QStringLiteral("attempt %1, seed %2").arg(attempt).arg(seed).toStdString());
            between();
            QProcess p;
            p.start(QStringLiteral(MELODROME_DB_EXE), next(now));
            ASSERT_TRUE(p.waitForStarted(10000));
            std::this_thread::sleep_for(std::chrono::milliseconds(
                std::uniform_int_distribution<qint64>(0, upperMs)(random)));
            if (p.state() == QProcess::Running) {
                ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
            }
            ASSERT_TRUE(p.waitForFinished(60000));
            if (p.exitStatus() == QProcess::CrashExit) {
                ++killed;
            } else {
                upperMs = upperMs * 4 / 5;  // it ran faster this time: aim earlier
            }
            now = contentOf(db);
            check(now);
            removeTemporaryFiles();
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
        EXPECT_EQ(killed, kKills) << "killed while it ran";
    }

    QString root;
    QString db;
    unsigned seed = 0;
};

TEST_F(KillLoop, Restore) {
    // Two back-ups with other markers and row counts; each attempt restores the one the
    // database does not hold, so every kill falls between two different contents.
    const Content a{"a", kRestoreRows};
    const Content b{"b", kRestoreRows - 10};
    makeDatabase(db, "a", kRestoreRows);
    ASSERT_TRUE(QFile::copy(db, root + "/BackupDB/a.BAK"));
    makeDatabase(root + "/BackupDB/b.BAK", "b", kRestoreRows);
    ASSERT_EQ(tool({"sql", root + "/BackupDB/b.BAK", "DELETE FROM Big WHERE Id < 10"}).status, 0);
    killRepeatedly(
        [&](const Content& now) {
            return QStringList{"restore", db, "--yes", "--from",
                               root + (now == a ? "/BackupDB/b.BAK" : "/BackupDB/a.BAK")};
        },
        [&](const Content& c) {
            EXPECT_TRUE(c == a || c == b) << c.marker.toStdString() << " " << c.rows;
        });
}

class WorkFileKillLoop : public KillLoop {
  protected:
    // The same content before and after; a leftover work file is refused without --yes.
    void run(const char* command) {
        makeDatabase(db, "old", kWorkFileRows);
        const Content content{"old", kWorkFileRows};
        int refusals = 0;
        killRepeatedly(
            [&](const Content&) {
                return QStringList{command, db, "--yes"};
            },
            [&](const Content& c) { EXPECT_TRUE(c == content); },
            [&] {
                if (refusals < 3 && QFile::exists(root + "/Z_Vorn.BAK")) {
                    ++refusals;
                    QFile before(db);
                    const auto size = before.size();
                    const auto r = tool({command, db});
                    EXPECT_EQ(r.status, 1);
                    EXPECT_TRUE(r.err.contains("already exists; OK to overwrite"));
                    EXPECT_EQ(QFile(db).size(), size);
                    EXPECT_EQ(contentOf(db), content);
                }
            });
        EXPECT_EQ(contentOf(db), content);
    }
};

TEST_F(WorkFileKillLoop, Repair) {
    run("repair");
}

TEST_F(WorkFileKillLoop, Compact) {
    run("compact");
}

}  // namespace
