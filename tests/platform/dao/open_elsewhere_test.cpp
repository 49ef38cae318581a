// "Who has the database open?" answered alike for every opener: another workstation (its own
// mounts, temporary folder and user), and programs that hold the database through SQLite.
// Whatever holds it, a replace is refused and the database stays as it was.
#include "tests/platform/dao/dao_test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "platform/dao/stores/sqlite/journal_mode.h"
#include "platform/dao/stores/sqlite/sqlite_connection.h"
#include "platform/files/atomic_replace.h"
#include "platform/files/file_system.h"
#include "platform/files/share_lock.h"
#include "platform/settings/installation_settings.h"
#include "tests/support/other_workstation.h"

using namespace platform::dao;
using dao_test::descriptionOf;
using dao_test::errorOf;

namespace {

// What a file holds and which file it is: a replace changes the second even for equal bytes.
struct FileState {
    QByteArray digest;
    ino_t inode = 0;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const QString& host) {
    QFile f(host);
    f.open(QIODevice::ReadOnly);
    struct stat st {};
    ::stat(QFile::encodeName(host).constData(), &st);
    return {QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), st.st_ino};
}

void makeCatalogue(Workspace ws, const QString& path) {
    Database db = ws.CreateDatabase(path);
    db.Execute("CREATE TABLE t (n LONG)");
    db.Execute("INSERT INTO t (n) VALUES (1)");
    db.Execute("INSERT INTO t (n) VALUES (2)");
    db.Close();
}

// The journal mode SQLite reports for a closed database.
QString journalModeOf(const QString& host) {
    QProcess shell;
    shell.start("sqlite3", {host, "PRAGMA journal_mode;"});
    shell.waitForFinished(30000);
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

}  // namespace

struct JournalCase {
    const char* name;
    const char* forced;
    long fsType;
    JournalMode expected;
};

class JournalModes : public ::testing::TestWithParam<JournalCase> {};

TEST_P(JournalModes, FollowTheFileSystemUnlessForced) {
    EXPECT_EQ(journalModeFor(QString::fromLatin1(GetParam().forced), GetParam().fsType),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JournalModes,
    ::testing::Values(JournalCase{"Ext4", "", 0xEF53, JournalMode::Wal},
                      JournalCase{"Tmpfs", "", 0x01021994, JournalMode::Wal},
                      JournalCase{"Btrfs", "", 0x9123683E, JournalMode::Wal},
                      JournalCase{"Nfs", "", 0x6969, JournalMode::Rollback},
                      JournalCase{"Cifs", "", static_cast<long>(0xFF534D42), JournalMode::Rollback},
                      JournalCase{"Smb2", "", static_cast<long>(0xFE534D42), JournalMode::Rollback},
                      JournalCase{"Smb", "", 0x517B, JournalMode::Rollback},
                      JournalCase{"Fuse", "", 0x65735546, JournalMode::Rollback},
                      JournalCase{"NineP", "", 0x01021997, JournalMode::Rollback},
                      JournalCase{"Ceph", "", 0x00C36400, JournalMode::Rollback},
                      JournalCase{"ForcedRollbackOnExt4", "Rollback", 0xEF53,
                                  JournalMode::Rollback},
                      JournalCase{"ForcedWalOnNfs", "wal", 0x6969, JournalMode::Wal},
                      JournalCase{"UnknownSettingLeavesItToNfs", "fast", 0x6969,
                                  JournalMode::Rollback}),
    [](const auto& info) { return std::string(info.param.name); });

class OpenElsewhere : public dao_test::DaoTest {};

TEST_F(OpenElsewhere, LocalDiskUsesWalAndTheSettingCanForceRollback) {
    makeCatalogue(ws(), path("local.mdb"));
    EXPECT_EQ(journalModeOf(host("local.mdb")), "wal");
    const QString conf = platform::settings::installationSettingsFiles().first();
    QDir().mkpath(QFileInfo(conf).absolutePath());
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("JournalMode=Rollback\n");
    f.close();
    QFile::setPermissions(conf, QFile::ReadOwner | QFile::WriteOwner);
    makeCatalogue(ws(), path("shared.mdb"));
    ws().OpenDatabase(path("local.mdb")).Close();  // an existing database follows on its next open
    QFile::remove(conf);
    EXPECT_EQ(journalModeOf(host("shared.mdb")), "delete");
    EXPECT_EQ(journalModeOf(host("local.mdb")), "delete");
    EXPECT_FALSE(QFileInfo::exists(host("shared.mdb-journal"))) << "one file once closed";
    ws().OpenDatabase(path("local.mdb")).Close();
    EXPECT_EQ(journalModeOf(host("local.mdb")), "wal");
}

// Asking whether a database is open while this very process holds a read transaction on it,
// in either journal mode: the answer is yes, and the process keeps SQLite's locks, so another
// program still cannot write over the reader (rollback) or restart the log under it (WAL).
class OwnReader : public OpenElsewhere, public ::testing::WithParamInterface<const char*> {};

TEST_P(OwnReader, AskingWhetherTheFileIsOpenKeepsSQLitesLocks) {
    const QString conf = platform::settings::installationSettingsFiles().first();
    QDir().mkpath(QFileInfo(conf).absolutePath());
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("JournalMode=") + GetParam() + "\n");
    f.close();
    QFile::setPermissions(conf, QFile::ReadOwner | QFile::WriteOwner);
    makeCatalogue(ws(), path("t.mdb"));
    ws().OpenDatabase(path("t.mdb")).Close();
    QFile::remove(conf);
    const bool rollback = QByteArray(GetParam()) == "Rollback";
    ASSERT_EQ(journalModeOf(host("t.mdb")), rollback ? "delete" : "wal");

    // The reader's snapshot takes in a change still in the log, so that it pins the log.
    SqliteConnection reader(host("t.mdb"), false, false);
    SqliteConnection writer(host("t.mdb"), false, false);
    writer.exec("INSERT INTO t VALUES (7)");
    reader.exec("BEGIN; SELECT count(*) FROM t;");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(platform::files::isFileOpen(host("t.mdb")));
        EXPECT_EQ(errorOf([&] { platform::files::ensureNotOpen(host("t.mdb")); }), 70);
    }
    QProcess other;
    other.start("sqlite3", {host("t.mdb"), rollback ? "INSERT INTO t VALUES (3);"
                                                    : "PRAGMA wal_checkpoint(TRUNCATE);"});
    ASSERT_TRUE(other.waitForFinished(30000));
    if (rollback) {
        EXPECT_NE(other.exitCode(), 0) << "the write waits for the reader";
        EXPECT_TRUE(other.readAllStandardError().contains("locked"));
    } else {
        EXPECT_TRUE(other.readAllStandardOutput().startsWith("1|")) << "the restart is busy";
    }
    reader.exec("COMMIT");
}

INSTANTIATE_TEST_SUITE_P(JournalModes, OwnReader, ::testing::Values("Rollback", "Wal"));

// A program that holds the database through SQLite, in each state it may be in.
struct ForeignCase {
    const char* name;
    const char* program;  // "python" or "shell"
    const char* state;    // "idle" after a read, "reading", "writing" (mid-transaction)
};

class ForeignHolders : public ::testing::TestWithParam<ForeignCase> {
  protected:
    void SetUp() override { makeCatalogue(engine.Workspaces(0), path("Z_Vorn.mdb")); }
    QString path(const QString& name) const {
        return platform::files::toWindowsPath(dir.filePath(name));
    }

    // Starts the holder and returns once it holds the database in its state.
    void hold() {
        const QString db = dir.filePath("Z_Vorn.mdb");
        const QString state = QString::fromLatin1(GetParam().state);
        if (QLatin1String(GetParam().program) == QLatin1String("python")) {
            holder.start("python3", {"-c", kPythonHolder, db, state});
            ASSERT_TRUE(testing_support::waitForOutput(holder, "ready"))
                << holder.readAllStandardError().data();
            return;
        }
        holder.start("sqlite3", {"-bail", db});
        holder.write(state == QLatin1String("writing") ? "BEGIN; INSERT INTO t VALUES (9);\n"
                                                       : "SELECT count(*) FROM t;\n");
        holder.write(QStringLiteral(".output %1\n.print ready\n.output stdout\n")
                         .arg(dir.filePath("ready"))
                         .toUtf8());
        holder.waitForBytesWritten(30000);
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(dir.filePath("ready")) && waited.elapsed() < 30000) {
            QThread::msleep(20);
        }
        ASSERT_TRUE(QFileInfo::exists(dir.filePath("ready")));
    }

    // Lets the holder end its state and write once more; its write must succeed.
    void releaseAndWrite() {
        if (QLatin1String(GetParam().program) == QLatin1String("python")) {
            holder.write("\n");
        } else {
            if (QLatin1String(GetParam().state) == QLatin1String("writing")) {
                holder.write("COMMIT;\n");
            }
            holder.write("INSERT INTO t VALUES (10);\nSELECT 'wrote';\n.quit\n");
        }
        holder.closeWriteChannel();
        ASSERT_TRUE(holder.waitForFinished(30000));
        EXPECT_EQ(holder.exitCode(), 0) << holder.readAllStandardError().data();
        EXPECT_TRUE(holder.readAllStandardOutput().contains("wrote"));
    }

    static constexpr const char* kPythonHolder = R"(
import sqlite3, sys
c = sqlite3.connect(sys.argv[1], isolation_level=None)
state = sys.argv[2]
cursor = None
if state == 'idle':
    c.execute('SELECT count(*) FROM t').fetchall()
elif state == 'reading':
    cursor = c.execute('SELECT n FROM t')
    cursor.fetchone()
else:
    c.execute('BEGIN')
    c.execute('INSERT INTO t VALUES (9)')
print('ready', flush=True)
sys.stdin.readline()
if state == 'writing':
    c.execute('COMMIT')
c.execute('INSERT INTO t VALUES (10)')
print('wrote', flush=True)
)";

    QTemporaryDir dir;
    DBEngine engine;
    QProcess holder;
};

TEST_P(ForeignHolders, RefuseEveryReplaceAndLoseNothing) {
    const QString db = dir.filePath("Z_Vorn.mdb");
    ASSERT_TRUE(QFile::copy(db, dir.filePath("Z_Vorn.BAK")));
    hold();
    const FileState before = stateOf(db);
    EXPECT_TRUE(platform::files::isFileOpen(db));
    EXPECT_EQ(errorOf([&] { engine.CompactDatabase(path("Z_Vorn.mdb"), path("c.mdb")); }), 3196);
    EXPECT_EQ(errorOf([&] { engine.RepairDatabase(path("Z_Vorn.mdb")); }), 3196);
    EXPECT_EQ(errorOf([&] {
                  platform::files::copyHostFileAtomically(dir.filePath("Z_Vorn.BAK"), db);
              }),
              70)
        << "restore";
    EXPECT_EQ(errorOf([&] { platform::files::Kill(path("Z_Vorn.mdb")); }), 70);
    EXPECT_EQ(stateOf(db), before);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("c.mdb")));
    releaseAndWrite();
    Database after = engine.Workspaces(0).OpenDatabase(path("Z_Vorn.mdb"));
    const int expected = QLatin1String(GetParam().state) == QLatin1String("writing") ? 4 : 3;
    EXPECT_EQ(after.OpenRecordset("t").RecordCount(), expected) << "the holder's rows are there";
    after.Close();
    EXPECT_FALSE(platform::files::isFileOpen(db));
    platform::files::copyHostFileAtomically(dir.filePath("Z_Vorn.BAK"), db);  // now it may
}

INSTANTIATE_TEST_SUITE_P(Table, ForeignHolders,
                         ::testing::Values(ForeignCase{"PythonIdle", "python", "idle"},
                                           ForeignCase{"PythonReading", "python", "reading"},
                                           ForeignCase{"PythonWriting", "python", "writing"},
                                           ForeignCase{"ShellIdle", "shell", "idle"},
                                           ForeignCase{"ShellWriting", "shell", "writing"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second workstation: its own mounts (private /tmp and /run), its own TMPDIR, another user.
// While it holds the database with a record locked, nothing here may replace the database,
// open it exclusively or edit that record; once it left, all of that succeeds.
TEST(AnotherWorkstation, HoldsTheDatabaseAndItsRecordLocks) {
    if (!qEnvironmentVariable("WORKSTATION_DB").isEmpty()) {
        GTEST_SKIP();
    }
    const QString why = testing_support::whyNoOtherWorkstation();
    if (!why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    testing_support::SharedFolder folder;
    const QString db = folder.filePath("Z_Vorn.mdb");
    const QString name = platform::files::toWindowsPath(db);
    const QString bak = folder.filePath("Z_Vorn.BAK");
    DBEngine engine;
    makeCatalogue(engine.Workspaces(0), name);
    ::chmod(QFile::encodeName(db).constData(), 0666);
    ASSERT_TRUE(QFile::copy(db, bak));

    QProcess other;
    QProcessEnvironment env;
    env.insert("WORKSTATION_DB", db);
    testing_support::startOtherWorkstation(other, "WorkstationChild.DISABLED_HoldsARecord", env);
    ASSERT_TRUE(testing_support::waitForOutput(other, "holding"))
        << other.readAllStandardError().toStdString();

    const FileState before = stateOf(db);
    const auto compact = [&] { engine.CompactDatabase(name, name + ".c"); };
    const auto repair = [&] { engine.RepairDatabase(name); };
    const auto restore = [&] { platform::files::copyHostFileAtomically(bak, db); };
    EXPECT_EQ(errorOf(compact), 3196);
    EXPECT_EQ(errorOf(repair), 3196);
    EXPECT_EQ(errorOf(restore), 70);
    EXPECT_TRUE(descriptionOf([&] { engine.Workspaces(0).OpenDatabase(name, true); })
                    .contains("(-8194)"));
    {
        Database shared = engine.Workspaces(0).OpenDatabase(name);
        Recordset rs = shared.OpenRecordset("t");
        EXPECT_EQ(errorOf([&] { rs.Edit(); }), 3260);
        rs.MoveNext();
        rs.Edit();  // another record is free
        rs.CancelUpdate();
    }
    EXPECT_EQ(stateOf(db), before);

    other.write("\n");
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardOutput().toStdString();
    EXPECT_EQ(errorOf(compact), 0);
    EXPECT_EQ(errorOf(repair), 0);
    EXPECT_EQ(errorOf(restore), 0);
    Database exclusive = engine.Workspaces(0).OpenDatabase(name, true);
    Recordset rs = exclusive.OpenRecordset("t");
    rs.Edit();
    rs.CancelUpdate();
}

TEST(WorkstationChild, DISABLED_HoldsARecord) {
    DBEngine engine;
    const QString name = platform::files::toWindowsPath(qEnvironmentVariable("WORKSTATION_DB"));
    Database db = engine.Workspaces(0).OpenDatabase(name);
    Recordset rs = db.OpenRecordset("t");
    rs.Edit();
    ::write(STDOUT_FILENO, "holding\n", 8);
    char c = 0;
    (void)::read(STDIN_FILENO, &c, 1);
    rs.CancelUpdate();
}
