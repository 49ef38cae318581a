/*
 * Checks ShareLock, which gives a host file Windows-style share modes: each claim pairs an access
 * with a deny. A second opener whose access or deny conflicts with a claim already held raises 70.
 * This holds in the same process, in another process and on another workstation. isFileOpen and
 * ensureNotOpen ask whether any claim stands, and record locks separate openers per record. The
 * later tests show that files beside the data, including one at lockFilePath, neither block a
 * claim nor are followed or changed by it, and that racing openers never share an exclusive claim.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "platform/files/share_lock.h"
#include "platform/runtime/error.h"
#include "tests/platform/files/files_fixture.h"
#include "tests/support/other_workstation.h"

using namespace platform::files;
using files_test::errorOf;

namespace {

// The one byte written makes the file exist, since a ShareLock on a missing path raises 53.
QString makeFile(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return path;
}

// Gives the first holder's access and deny, the second opener's, and whether the second must be
// refused with 70.
struct ShareCase {
    const char* name;
    Access firstAccess;
    Deny firstDeny;
    Access secondAccess;
    Deny secondDeny;
    bool conflicts;
};

class ShareModes : public ::testing::TestWithParam<ShareCase> {};

}  // namespace

TEST_P(ShareModes, SecondOpenerConflictsAsOnWindows) {
    const ShareCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = makeFile(dir, "data.bin");
    // first holds for the whole test, while second is made and destroyed inside errorOf.
    ShareLock first(path, c.firstAccess, c.firstDeny);
    const int error = errorOf([&] { ShareLock second(path, c.secondAccess, c.secondDeny); });
    EXPECT_EQ(error, c.conflicts ? 70 : 0);
}

// A second opener is refused when the first's deny covers its access, as in
// LockWriteRefusesAWriter. It is also refused when its own deny covers what the first holds, as in
// CannotDenyWhatOthersHold.
INSTANTIATE_TEST_SUITE_P(
    Table, ShareModes,
    ::testing::Values(
        ShareCase{"SharedReadersCoexist", Access::Read, Deny::None, Access::Read, Deny::None, false},
        ShareCase{"SharedReaderAndWriter", Access::Read, Deny::None, Access::Write, Deny::None,
                  false},
        ShareCase{"LockWriteRefusesAWriter", Access::Read, Deny::Write, Access::ReadWrite,
                  Deny::None, true},
        ShareCase{"LockWriteAdmitsAReader", Access::Read, Deny::Write, Access::Read, Deny::None,
                  false},
        ShareCase{"LockReadRefusesAReader", Access::Write, Deny::Read, Access::Read, Deny::None,
                  true},
        ShareCase{"ExclusiveRefusesAll", Access::ReadWrite, Deny::ReadWrite, Access::Read,
                  Deny::None, true},
        ShareCase{"CannotDenyWhatOthersHold", Access::Read, Deny::None, Access::Read,
                  Deny::Read, true},
        ShareCase{"CannotDenyWritersWhileOneWrites", Access::Write, Deny::None, Access::Read,
                  Deny::Write, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShareLock, OpenFileCannotBeTouchedUntilClosed) {
    QTemporaryDir dir;
    const QString path = makeFile(dir, "db.mdb");
    EXPECT_FALSE(isFileOpen(path));
    {
        ShareLock open(path, Access::Read, Deny::None);
        EXPECT_TRUE(isFileOpen(path));
        // Any standing claim, even a reader that denies nothing, makes ensureNotOpen raise 70.
        EXPECT_EQ(errorOf([&] { ensureNotOpen(path); }), 70);
    }
    EXPECT_FALSE(isFileOpen(path));
    // A missing file raises 53 and is not created.
    EXPECT_EQ(errorOf([&] { ShareLock gone(dir.filePath("missing"), Access::Read, Deny::None); }),
              53);
}

TEST(ShareLock, RecordLocksExcludeOtherOpenersOnly) {
    QTemporaryDir dir;
    const QString path = makeFile(dir, "db.mdb");
    ShareLock a(path, Access::ReadWrite, Deny::None);
    ShareLock b(path, Access::ReadWrite, Deny::None);
    EXPECT_TRUE(a.tryLockRecord(42));
    // The same ShareLock may lock a record again. Another ShareLock in this process is refused
    // that record but not others, and gets it after unlockRecord.
    EXPECT_TRUE(a.tryLockRecord(42)) << "the holder may lock again";
    EXPECT_FALSE(b.tryLockRecord(42));
    EXPECT_TRUE(b.tryLockRecord(43));
    a.unlockRecord(42);
    EXPECT_TRUE(b.tryLockRecord(42));
}

// A second process sees the first one's open file and its exclusive claim.
TEST(ShareLock, AnotherProcessSeesTheFileOpen) {
    // In the probe run the variable is set, and skipping there keeps this test from starting
    // children of its own.
    const QString probe = qEnvironmentVariable("SHARE_LOCK_PROBE");
    if (!probe.isEmpty()) {
        GTEST_SKIP();
    }
    QTemporaryDir dir;
    const QString path = makeFile(dir, "db.mdb");
    // held stays for the child's whole run.
    ShareLock held(path, Access::ReadWrite, Deny::ReadWrite);
    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("SHARE_LOCK_PROBE", path);
    child.setProcessEnvironment(env);
    // The filter selects ShareLockChild and the flag runs its disabled test. The child exits with
    // 0 only if its expectations passed, and its output is shown otherwise.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ShareLockChild.*", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}

TEST(ShareLockChild, DISABLED_SeesTheParentsClaim) {
    const QString path = qEnvironmentVariable("SHARE_LOCK_PROBE");
    // In the child, the parent's exclusive claim counts as open and refuses even a reader that
    // denies nothing.
    EXPECT_TRUE(isFileOpen(path));
    EXPECT_EQ(errorOf([&] { ShareLock second(path, Access::Read, Deny::None); }), 70);
}

// Claims live on the file itself: nothing beside it is made, and nothing planted, linked or
// removed beside it decides who may open it.
namespace {

// chmod sets the mode after the file is written, so the process umask does not change it.
QString makeFile(const QString& path, mode_t mode, const QByteArray& content = "x") {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    f.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

// The mode of the name itself, a link not followed.
mode_t entryMode(const QString& path) {
    // lstat reports the link itself, so a planted symbolic link keeps its own type and mode for
    // comparison.
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode;
}

// Hidden and system entries are listed too, so a dot-file made beside the data would show up.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

}  // namespace

TEST(FileClaims, LeaveNothingBesideTheFile) {
    QTemporaryDir dir;
    const QString data = makeFile(dir.filePath("Z_Vorn.mdb"), 0640);
    {
        ShareLock first(data, Access::ReadWrite, Deny::None);
        ShareLock second(data, Access::Read, Deny::None);
        EXPECT_TRUE(isFileOpen(data));
        // Two claims at once add no entry to the folder.
        EXPECT_EQ(namesIn(dir.path()), QStringList{"Z_Vorn.mdb"});
    }
    EXPECT_FALSE(isFileOpen(data));
    EXPECT_EQ(namesIn(dir.path()), QStringList{"Z_Vorn.mdb"});
}

// Whatever is deleted or renamed beside the file while it is claimed, the claim holds.
TEST(FileClaims, SurviveTheRemovalOfAnythingBesideTheFile) {
    QTemporaryDir dir;
    const QString data = makeFile(dir.filePath("db.mdb"), 0644);
    // An empty file at lockFilePath and a journal-named file exist before the claim. All are
    // deleted while it is held, and a reader is still refused.
    makeFile(lockFilePath(data), 0644, {});
    makeFile(dir.filePath("db.mdb-journal"), 0644, {});
    ShareLock exclusive(data, Access::ReadWrite, Deny::ReadWrite);
    for (const QString& name : namesIn(dir.path())) {
        if (name != "db.mdb") {
            ASSERT_TRUE(QFile::remove(dir.filePath(name)));
        }
    }
    EXPECT_TRUE(isFileOpen(data));
    EXPECT_EQ(errorOf([&] { ShareLock other(data, Access::Read, Deny::None); }), 70);
}

TEST(FileClaims, EveryPathToTheFileMeetsOneClaim) {
    QTemporaryDir dir;
    const QString data = makeFile(dir.filePath("db.mdb"), 0644);
    // QFile::link makes a symbolic link. The claim taken through the data path is met through the
    // alias, so claims follow the file, not the name used.
    ASSERT_TRUE(QFile::link(data, dir.filePath("alias.mdb")));
    ShareLock exclusive(data, Access::ReadWrite, Deny::ReadWrite);
    EXPECT_EQ(errorOf([&] { ShareLock other(dir.filePath("alias.mdb"), Access::Read, Deny::None); }),
              70);
    EXPECT_TRUE(isFileOpen(dir.filePath("alias.mdb")));
}

// Two openers racing for an exclusive claim never both hold it.
TEST(FileClaims, RacingOpenersNeverShareAnExclusiveClaim) {
    QTemporaryDir dir;
    const QString data = makeFile(dir.filePath("db.mdb"), 0644);
    // inside counts the threads holding the claim right now. overlaps counts entries that found
    // another holder already there, and claims shows that at least one attempt succeeded.
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> claims{0};
    const auto run = [&] {
        // Each thread makes 400 attempts. A refusal shows up as RuntimeError and is expected while
        // the other thread holds the claim.
        for (int i = 0; i < 400; ++i) {
            try {
                ShareLock exclusive(data, Access::ReadWrite, Deny::ReadWrite);
                // The counter rises after the claim is taken and falls before it is released, so a
                // nonzero result means two holders at once.
                if (inside.fetch_add(1) != 0) {
                    ++overlaps;
                }
                ++claims;
                inside.fetch_sub(1);
            } catch (const platform::RuntimeError&) {
                // refused while the other held it
            }
        }
    };
    std::thread a(run);
    std::thread b(run);
    a.join();
    b.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_GT(claims.load(), 0);
}

// A lock file an earlier version left behind: one of ours that nobody holds goes at the next
// claim; one that somebody still holds, or that is not ours to remove, stays and blocks nobody.
TEST(FileClaims, AnEarlierVersionsLockFileBlocksNobody) {
    QTemporaryDir dir;
    const QString data = makeFile(dir.filePath("db.mdb"), 0644);
    const QString old = makeFile(lockFilePath(data), 0644, {});
    {
        // The test takes an open-file-description read lock on the first byte of the old lock
        // file, as a holder of that file would.
        const int held = ::open(QFile::encodeName(old).constData(), O_RDWR | O_CLOEXEC);
        struct flock claim {};
        claim.l_type = F_RDLCK;
        claim.l_whence = SEEK_SET;
        claim.l_len = 1;
        ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &claim), 0);
        // That held lock neither marks the data as open nor refuses an exclusive claim.
        EXPECT_FALSE(isFileOpen(data));
        { ShareLock exclusive(data, Access::ReadWrite, Deny::ReadWrite); }
        EXPECT_TRUE(QFileInfo::exists(old)) << "an earlier version's opener still holds it";
        ::close(held);
    }
    { ShareLock exclusive(data, Access::ReadWrite, Deny::ReadWrite); }
    // Once the descriptor is closed no lock remains on the old file, and the next claim removes
    // it.
    EXPECT_FALSE(QFileInfo::exists(old));
}

// What another user may plant beside the file under the old lock file's name: a link to a file
// of ours, a FIFO, a folder, a file of their own. None is followed, changed or waited for, and
// every claim goes on as if it were not there.
struct Planted {
    // plant makes an entry at the lock path, possibly pointing at victim. needsRoot marks the
    // cases skipped unless the effective uid is root.
    const char* name;
    std::function<void(const QString& lock, const QString& victim)> plant;
    bool needsRoot;
};

class PlantedLockFiles : public ::testing::TestWithParam<Planted> {};

TEST_P(PlantedLockFiles, BlockNobodyAndAreLeftAsFound) {
    if (GetParam().needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "a file of another user can only be made by root";
    }
    QTemporaryDir dir;
    const QString data = makeFile(dir.filePath("db.mdb"), 0644);
    // victim is an owner-only file with known content. The checks below show that no claim read
    // through it, changed it or truncated it.
    const QString victim = makeFile(dir.filePath("private.key"), 0600, "secret");
    GetParam().plant(lockFilePath(data), victim);
    // Records the planted entry's type and mode before any claim, to compare afterwards.
    const mode_t planted = entryMode(lockFilePath(data));
    QElapsedTimer timer;
    timer.start();
    // Writer, exclusive and reader each end with their lambda, so none meets another and all three
    // must succeed.
    EXPECT_EQ(errorOf([&] { ShareLock writer(data, Access::ReadWrite, Deny::None); }), 0);
    EXPECT_EQ(errorOf([&] { ShareLock exclusive(data, Access::ReadWrite, Deny::ReadWrite); }), 0);
    EXPECT_EQ(errorOf([&] { ShareLock reader(data, Access::Read, Deny::None); }), 0);
    EXPECT_FALSE(isFileOpen(data));
    // The two-second bound catches any claim that waited on the planted entry, such as the FIFO.
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_EQ(entryMode(victim), S_IFREG | 0600);
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(v.readAll(), "secret");
    EXPECT_EQ(entryMode(lockFilePath(data)), planted) << "left as it was found";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlantedLockFiles,
    ::testing::Values(
        Planted{"SymbolicLink",
                [](const QString& lock, const QString& victim) { QFile::link(victim, lock); },
                false},
        Planted{"DanglingSymbolicLink",
                [](const QString& lock, const QString& victim) {
                    // The link points at a name that does not exist, so following it could create
                    // that file.
                    QFile::link(victim + ".new", lock);
                },
                false},
        Planted{"HardLink",
                [](const QString& lock, const QString& victim) {
                    ::link(QFile::encodeName(victim).constData(),
                           QFile::encodeName(lock).constData());
                },
                false},
        Planted{"Fifo",
                [](const QString& lock, const QString&) {
                    ::mkfifo(QFile::encodeName(lock).constData(), 0666);
                },
                false},
        Planted{"Folder",
                [](const QString& lock, const QString&) { QDir().mkpath(lock); }, false},
        Planted{"AnotherUsersFile",
                [](const QString& lock, const QString&) {
                    // The empty file is made world-writable and then handed to the other test
                    // user. Only root can do that, hence needsRoot.
                    makeFile(lock, 0666, {});
                    (void)::chown(QFile::encodeName(lock).constData(), testing_support::kOtherUid,
                                  testing_support::kOtherGid);
                },
                true}),
    [](const auto& info) { return std::string(info.param.name); });

// Another user on another workstation who may read the file but not write it asks for every
// denial there is: the reader has the file open, and the owner still opens it for writing.
TEST(FileClaims, AReaderWhoMayNotWriteDeniesNothing) {
    // The probe child runs with CLAIM_PROBE set, and this test skips there.
    if (!qEnvironmentVariable("CLAIM_PROBE").isEmpty()) {
        GTEST_SKIP();
    }
    // A non-empty reason means no second workstation is available.
    const QString why = testing_support::whyNoOtherWorkstation();
    if (!why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    testing_support::SharedFolder folder;
    const QString data = makeFile(folder.filePath("db.mdb"), 0644);
    QProcess reader;
    QProcessEnvironment env;
    env.insert("CLAIM_PROBE", data);
    // The reader runs DISABLED_ReadsDenyingAll and prints holding once its claim is taken.
    testing_support::startOtherWorkstation(reader, "FileClaimsChild.DISABLED_ReadsDenyingAll", env);
    ASSERT_TRUE(testing_support::waitForOutput(reader, "holding"))
        << reader.readAllStandardError().toStdString();
    EXPECT_TRUE(isFileOpen(data)) << "a reader has it open";
    // The reader's denial does not stop the owner from writing. An exclusive claim is still
    // refused, because the reader holds read access.
    EXPECT_EQ(errorOf([&] { ShareLock writer(data, Access::ReadWrite, Deny::None); }), 0);
    EXPECT_EQ(errorOf([&] { ShareLock exclusive(data, Access::ReadWrite, Deny::ReadWrite); }), 70)
        << "an exclusive claim still meets the reader";
    // Any byte or end of input ends the child's one-byte read, so it drops its claim and exits.
    // After waitForFinished, the file must no longer count as open.
    reader.write("\n");
    reader.closeWriteChannel();
    ASSERT_TRUE(reader.waitForFinished(30000));
    EXPECT_FALSE(isFileOpen(data));
}

TEST(FileClaimsChild, DISABLED_ReadsDenyingAll) {
    const QString data = qEnvironmentVariable("CLAIM_PROBE");
    // Read access, denying both reading and writing.
    ShareLock denying(data, Access::Read, Deny::ReadWrite);
    ::write(STDOUT_FILENO, "holding\n", 8);
    char c = 0;
    (void)::read(STDIN_FILENO, &c, 1);
}
