// A change another program has already seen is committed, and committed means kept: the program
// that made it is killed while it sits idle, and the change is in the database, which is sound.
// The change is larger than SQLite's page cache and moves index entries all over the index, so
// its pages reach the log before its commit and some are written there again; SQLite then
// rewrites frame headers after the commit frame.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <chrono>
#include <thread>

#include "platform/dao/db_engine.h"
#include "platform/dao/stores/sqlite/repair.h"
#include "platform/files/paths.h"
#include "tests/support/sandbox.h"

namespace {

QString win(const QString& hostPath) {
    return platform::files::toWindowsPath(hostPath);
}

// SQLite's own view of the file, as any other program has it.
qint64 sumOfAlbums(const QString& hostPath) {
    sqlite3* db = nullptr;
    qint64 sum = -1;
    if (sqlite3_open_v2(QFile::encodeName(hostPath).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT sum(AlbumID) FROM Tracks", -1, &s, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW) {
            sum = sqlite3_column_int64(s, 0);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    return sum;
}

// A catalogue of the engine whose Tracks table holds rows tracks, filled by SQLite directly.
void makeCatalogue(const QString& hostPath, int rows) {
    {
        platform::dao::DBEngine engine;
        auto db = engine.Workspaces(0).CreateDatabase(win(hostPath));
        db.Execute("CREATE TABLE Tracks (TrackID LONG, AlbumID LONG, Title TEXT(120))");
        // The index makes the change rewrite pages it has already written to the log.
        db.Execute("CREATE INDEX Album ON Tracks (AlbumID)");
        db.Close();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(hostPath).constData(), &db, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    const QByteArray fill =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        QByteArray::number(rows) +
        ") INSERT INTO Tracks SELECT i, i % 997, printf('%0100d', i) FROM n";
    EXPECT_EQ(sqlite3_exec(db, fill.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(db);
}

class CommittedThenKilled : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        root = testing_support::sandboxRoot() + QStringLiteral("/c/committed-%1").arg(::getpid());
        ASSERT_TRUE(QDir().mkpath(root));
    }
    void TearDown() override { QDir(root).removeRecursively(); }
    QString root;
};

}  // namespace

TEST_P(CommittedThenKilled, KeepsTheChangeAndASoundFile) {
    const QString db = root + "/Z_Vorn.mdb";
    makeCatalogue(db, GetParam());
    const qint64 before = sumOfAlbums(db);
    const qint64 after = before + qint64{1000} * GetParam();

    QProcess writer;
    writer.start(QStringLiteral(MELODROME_DB_EXE), {"sql", db});
    ASSERT_TRUE(writer.waitForStarted(10000));
    writer.write("UPDATE Tracks SET AlbumID = AlbumID + 1000\n");
    ASSERT_TRUE(writer.waitForBytesWritten(10000));
    // The writer stays open, idle, its input not ended, until another program sees the change.
    const QDeadlineTimer deadline(60000);
    qint64 seen = before;
    while (seen != after && !deadline.hasExpired() && writer.state() == QProcess::Running) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        seen = sumOfAlbums(db);
    }
    if (seen != after) {
        writer.closeWriteChannel();
        writer.waitForFinished(30000);
        FAIL() << "never seen: " << writer.readAllStandardError().toStdString()
               << writer.readAllStandardOutput().toStdString();
    }
    ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
    ASSERT_TRUE(writer.waitForFinished(10000));
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(sumOfAlbums(db), after);
    EXPECT_TRUE(platform::dao::databaseIsSound(win(db)));
    EXPECT_EQ(sumOfAlbums(db), after) << "after the engine opened it again";
}

// Tracks of a catalogue several times SQLite's page cache, and more than ten times it.
INSTANTIATE_TEST_SUITE_P(Sizes, CommittedThenKilled, ::testing::Values(40000, 150000),
                         [](const auto& info) { return std::to_string(info.param) + "Tracks"; });
