// Conformance of copy, delete, rename and folders, of the refusal of files open anywhere, and
// of the error numbers that host failures become.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <iostream>
#include <optional>

#include "platform/files/atomic_replace.h"
#include "platform/files/file_numbers.h"
#include "platform/files/file_system.h"
#include "platform/files/engine_files.h"
#include "platform/files/share_lock.h"
#include "tests/platform/files/files_fixture.h"
#include "tests/platform/files/held_elsewhere.h"

using namespace platform::files;
using files_test::errorOf;
using files_test::readHost;

namespace {

using FileSystemTest = files_test::FilesTest;

// Runs f in a child process that the host's permission checks apply to: the superuser drops
// the capabilities that let it write anywhere. The child's exit code is the error number.
int errorWithoutPrivileges(const std::function<void()>& f) {
    // The forked child inherits the drive table and current folder, so f resolves its paths as the
    // parent would. Only the child gives up capabilities, and the parent keeps its privileges for
    // the rest of the test.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only an effective superuser needs the drop. An ordinary user is already held to the
        // permission bits, so f runs unchanged.
        if (::geteuid() == 0) {
            // The version 3 header takes two data words, and pid 0 names the calling process. That
            // way capget fills data with the child's own sets, and capset writes them back.
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct data[2] = {};
            ::syscall(SYS_capget, &header, data);
            // All three capabilities are numbered below 32, so they sit in the first data word.
            // Clearing the effective bits is what the permission checks made by f look at.
            for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
                data[0].effective &= ~(1u << cap);
            }
            // If the drop fails, the child exits with 255. No expectation uses that number, so the
            // check fails rather than passing with privileges.
            if (::syscall(SYS_capset, &header, data) != 0) {
                ::_exit(255);
            }
        }
        ::_exit(errorOf(f));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no expectation equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// FileCopy overwrites an existing destination. A missing source raises 53, and a missing
// destination folder raises 76 without making that folder. A folder given as either end raises 75.
TEST_F(FileSystemTest, FileCopyOverwritesAndReportsMissingPaths) {
    const QString src = makeFile("db.mdb", "new content");
    const QString dst = makeFile("db.bak", "old");
    FileCopy(src, dst);
    EXPECT_EQ(readHost(host("db.bak")), "new content");
    // The destination exists here, so the 53 comes only from the missing source.
    EXPECT_EQ(errorOf([&] { FileCopy(win("missing.mdb"), dst); }), 53);
    EXPECT_EQ(errorOf([&] { FileCopy(src, win("BackupDB\\db.BAK")); }), 76);
    EXPECT_FALSE(QFileInfo::exists(host("BackupDB"))) << "no folder is created";
    QDir(host()).mkdir("Folder");
    EXPECT_EQ(errorOf([&] { FileCopy(src, win("Folder")); }), 75);
    EXPECT_EQ(errorOf([&] { FileCopy(win("Folder"), dst); }), 75);
}

// Kill takes a wildcard pattern and removes only the regular files it matches.
TEST_F(FileSystemTest, KillDeletesMatchingNormalFilesOnly) {
    makeFile("a.tmp");
    makeFile("B.TMP");
    makeFile(".c.tmp");
    makeFile("keep.txt");
    // The pattern matches regardless of case, so B.TMP goes too, but it skips names beginning with
    // a dot.
    Kill(win("*.tmp"));
    EXPECT_FALSE(QFileInfo::exists(host("a.tmp")));
    EXPECT_FALSE(QFileInfo::exists(host("B.TMP")));
    EXPECT_TRUE(QFileInfo::exists(host(".c.tmp"))) << "hidden files are not matched";
    EXPECT_TRUE(QFileInfo::exists(host("keep.txt")));
    // Once nothing matches, the same pattern raises 53 instead of doing nothing. A pattern in a
    // missing folder raises 76.
    EXPECT_EQ(errorOf([&] { Kill(win("*.tmp")); }), 53);
    EXPECT_EQ(errorOf([&] { Kill(win("nowhere\\*.tmp")); }), 76);
    makeFile("ro.txt");
    // The host would let the folder's owner unlink a read-only file, so the 75 comes from Kill
    // itself. The name is given in upper case and still finds ro.txt.
    QFile::setPermissions(host("ro.txt"), QFile::ReadOwner);
    EXPECT_EQ(errorOf([&] { Kill(win("RO.TXT")); }), 75);
    EXPECT_TRUE(QFileInfo::exists(host("ro.txt")));
}

TEST_F(FileSystemTest, NameRenamesMovesAndNeverReplaces) {
    makeFile("a.txt", "a");
    makeFile("b.txt", "b");
    // B.TXT matches b.txt without case, so the target counts as existing. Name raises 58 and b.txt
    // keeps its content.
    EXPECT_EQ(errorOf([&] { Name(win("a.txt"), win("B.TXT")); }), 58);
    EXPECT_EQ(readHost(host("b.txt")), "b");
    EXPECT_EQ(errorOf([&] { Name(win("missing.txt"), win("c.txt")); }), 53);
    EXPECT_EQ(errorOf([&] { Name(win("a.txt"), win("nowhere\\c.txt")); }), 76);
    // A rename to the same name in another case is no clash with itself. The host entry becomes
    // A.TXT.
    Name(win("a.txt"), win("A.TXT"));
    EXPECT_TRUE(QDir(host()).entryList(QDir::Files).contains("A.TXT")) << "a change of case";
    QDir(host()).mkdir("Sub");
    // a.txt still resolves to A.TXT, and sub to Sub, so the move lands at Sub/moved.txt.
    Name(win("a.txt"), win("sub\\moved.txt"));
    EXPECT_EQ(readHost(host("Sub/moved.txt")), "a");
    Name(win("Sub"), win("Renamed"));
    EXPECT_TRUE(QFileInfo(host("Renamed")).isDir());
}

TEST_F(FileSystemTest, FoldersAreMadeAndRemoved) {
    MkDir(win("New"));
    // MkDir on a folder that exists, matched without case, raises 75. In a missing parent it
    // raises 76.
    EXPECT_EQ(errorOf([&] { MkDir(win("NEW")); }), 75);
    EXPECT_EQ(errorOf([&] { MkDir(win("nowhere\\New")); }), 76);
    makeFile("New/x.txt");
    // A folder with a file in it cannot be removed (75). Once it is empty, RmDir removes it by any
    // case, and a second RmDir raises 76.
    EXPECT_EQ(errorOf([&] { RmDir(win("New")); }), 75);
    QFile::remove(host("New/x.txt"));
    RmDir(win("new"));
    EXPECT_FALSE(QFileInfo::exists(host("New")));
    EXPECT_EQ(errorOf([&] { RmDir(win("New")); }), 76);
}

TEST_F(FileSystemTest, AFileOpenByNumberCannotBeCopiedDeletedOrRenamed) {
    const QString db = makeFile("db.mdb", "data");
    const QString other = makeFile("other.mdb", "other");
    const int n = FreeFile();
    Open(db, OpenMode::Input, n);
    // While number n holds db, every operation that reads, replaces, deletes or renames it raises
    // 70, whether db is the source or the destination.
    EXPECT_EQ(errorOf([&] { FileCopy(db, win("copy.mdb")); }), 70);
    EXPECT_EQ(errorOf([&] { FileCopy(other, db); }), 70);
    EXPECT_EQ(errorOf([&] { Kill(db); }), 70);
    EXPECT_EQ(errorOf([&] { Name(db, win("renamed.mdb")); }), 70);
    EXPECT_EQ(errorOf([&] { replaceFile(other, db); }), 70);
    // None of the refused operations changed the file's content.
    EXPECT_EQ(readHost(host("db.mdb")), "data");
    // After Close the same operations succeed, so the refusal came from the open number alone.
    Close(n);
    FileCopy(other, db);
    Kill(db);
    EXPECT_FALSE(QFileInfo::exists(host("db.mdb")));
}

TEST_F(FileSystemTest, AFileOpenInAnotherProcessCannotBeCopiedDeletedOrRenamed) {
    const QString db = makeFile("db.mdb", "data");
    const QString other = makeFile("other.mdb", "other");
    {
        // The child opens db for input. Leaving the block destroys held, which lets the child
        // close the file before Kill at the end.
        files_test::HeldElsewhere held(db, QStringLiteral("input"));
        // If the child never reported holding, its output says why, and the checks below would
        // prove nothing.
        ASSERT_TRUE(held.holding()) << held.output().toStdString();
        EXPECT_EQ(errorOf([&] { FileCopy(db, win("copy.mdb")); }), 70);
        EXPECT_EQ(errorOf([&] { FileCopy(other, db); }), 70);
        EXPECT_EQ(errorOf([&] { Kill(db); }), 70);
        EXPECT_EQ(errorOf([&] { Name(db, win("renamed.mdb")); }), 70);
        EXPECT_EQ(errorOf([&] { copyFileAtomically(other, db); }), 70);
    }
    Kill(db);
}

// The child side of HeldElsewhere.
TEST(FilesChild, DISABLED_HoldOpen) {
    // This runs only when HeldElsewhere starts the binary with its filter and the disabled-tests
    // flag. The two variables carry the path and the mode.
    const QString path = qEnvironmentVariable("FILES_HOLD_PATH");
    const QString mode = qEnvironmentVariable("FILES_HOLD_MODE");
    ASSERT_FALSE(path.isEmpty());
    const int n = FreeFile();
    // Any mode other than output or binary-exclusive opens for input, so an unknown mode still
    // holds the file.
    if (mode == "output") {
        Open(path, OpenMode::Output, n);
    } else if (mode == "binary-exclusive") {
        Open(path, OpenMode::Binary, n, OpenAccess::ReadWrite, OpenLock::LockReadWrite);
    } else {
        Open(path, OpenMode::Input, n);
    }
    // endl flushes the line, so the parent's read loop sees HOLDING while the file stays open.
    std::cout << "HOLDING" << std::endl;
    std::string line;
    std::getline(std::cin, line);  // until the parent closes our input
    Close(n);
}

TEST_F(FileSystemTest, HostFailuresBecomeThePlatformsNumbers) {
    // A missing folder on the way, and a file where a folder is expected.
    makeFile("file.txt");
    const int n = FreeFile();
    // A missing folder, and a regular file used as a folder, both raise 76.
    EXPECT_EQ(errorOf([&] { Open(win("nowhere\\x.txt"), OpenMode::Output, n); }), 76);
    EXPECT_EQ(errorOf([&] { Open(win("file.txt\\x.txt"), OpenMode::Output, n); }), 76);
    // Input needs the file to exist (53), whereas Output would create it.
    EXPECT_EQ(errorOf([&] { Open(win("missing.txt"), OpenMode::Input, n); }), 53);
    // A folder where a file is expected.
    QDir(host()).mkdir("Folder");
    // Opening a folder, for reading or for writing, raises 75.
    EXPECT_EQ(errorOf([&] { Open(win("Folder"), OpenMode::Input, n); }), 75);
    EXPECT_EQ(errorOf([&] { Open(win("Folder"), OpenMode::Output, n); }), 75);
    // A folder without write permission.
    QDir(host()).mkdir("Locked");
    makeFile("Locked/inside.txt");
    // The folder keeps read and search rights but loses write. Its file can still be found, but
    // nothing can be created or deleted in it.
    QFile::setPermissions(host("Locked"), QFile::ReadOwner | QFile::ExeOwner);
    // These run in a child without the overriding capabilities. As root the permission check would
    // otherwise pass and no error would arise.
    EXPECT_EQ(errorWithoutPrivileges([&] { Open(win("Locked\\new.txt"), OpenMode::Output, n); }),
              70);
    EXPECT_EQ(errorWithoutPrivileges([&] { MkDir(win("Locked\\Sub")); }), 70);
    EXPECT_EQ(errorWithoutPrivileges([&] { Kill(win("Locked\\inside.txt")); }), 70);
    EXPECT_EQ(errorWithoutPrivileges([&] { FileCopy(win("file.txt"), win("Locked\\c.txt")); }), 70);
    // Write permission comes back so the fixture can remove Locked and its file.
    QFile::setPermissions(host("Locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Drives on two file systems: a rename between them is a real move.
TEST_F(FileSystemTest, NameAndReplaceMoveAcrossFileSystems) {
    // The test needs a folder on a device other than the sandbox's. It compares the two devices
    // and skips if they match or the folder is unusable.
    QTemporaryDir shm(QStringLiteral("/dev/shm/melodrome-XXXXXX"));
    if (!shm.isValid() || QFileInfo(shm.path()).canonicalFilePath().isEmpty() ||
        QStorageInfo(shm.path()).device() == QStorageInfo(host()).device()) {
        GTEST_SKIP() << "no second file system";
    }
    // C: keeps the sandbox's c folder so win() still resolves, and D: becomes the second file
    // system. The old mapping returns when drives goes out of scope.
    files_test::ScopedDrives drives(
        QStringLiteral("C=%1/c;D=%2").arg(testing_support::sandboxRoot(), shm.path()));
    makeFile("moved.txt", "content");
    // The source and target lie on different devices, so the move must end with the file only on
    // D:.
    Name(win("moved.txt"), QStringLiteral("D:\\moved.txt"));
    EXPECT_FALSE(QFileInfo::exists(host("moved.txt")));
    EXPECT_EQ(readHost(shm.filePath("moved.txt")), "content");
    makeFile("taken.txt", "mine");
    files_test::writeHost(shm.filePath("taken.txt"), "theirs");
    // Across devices, Name still refuses to replace an existing target (58) and leaves it
    // unchanged.
    EXPECT_EQ(errorOf([&] { Name(win("taken.txt"), QStringLiteral("D:\\taken.txt")); }), 58);
    EXPECT_EQ(readHost(shm.filePath("taken.txt")), "theirs");
    // replaceFile does overwrite, here from D: back to C:, and removes its source.
    replaceFile(QStringLiteral("D:\\moved.txt"), win("taken.txt"));
    EXPECT_EQ(readHost(host("taken.txt")), "content");
    EXPECT_FALSE(QFileInfo::exists(shm.filePath("moved.txt")));
}

// SQLite guards a database with POSIX locks that any close() of the file in the same process
// drops. Operations refused on a database the engine holds must leave those locks in place.
TEST_F(FileSystemTest, RefusedOperationsKeepTheEnginesLocks) {
    const QString db = makeFile("engine.mdb", "sqlite");
    const QString other = makeFile("other.mdb", "other");
    // The engine's descriptor, noted as the database engine notes SQLite's, with a POSIX lock
    // where SQLite takes its own, and the engine's claim through that descriptor.
    const int fd = ::open(QFile::encodeName(host("engine.mdb")).constData(), O_RDWR);
    // noteEngineFile registers the descriptor with the host path. Its returned value is what
    // forgetEngineFile takes at the end.
    const int noted = noteEngineFile(fd, QFile::encodeName(host("engine.mdb")));
    struct flock posix {};
    posix.l_type = F_WRLCK;
    posix.l_whence = SEEK_SET;
    // The range starts where the child probes below. A lock set with F_SETLK belongs to this
    // process, and any close of a descriptor of this file in the process drops it.
    posix.l_start = 0x40000000;
    posix.l_len = 512 + 2;
    ASSERT_EQ(::fcntl(fd, F_SETLK, &posix), 0);
    // engine is optional so the claim can be ended with reset before its descriptor is closed.
    std::optional<ShareLock> engine(std::in_place, fd, Access::ReadWrite, Deny::ReadWrite);

    // Each operation must raise 70, and nothing it did on the way may drop the POSIX lock. The
    // child checks that below.
    EXPECT_EQ(errorOf([&] { Open(db, OpenMode::Binary, 1); }), 70);
    EXPECT_EQ(errorOf([&] { Open(db, OpenMode::Input, 1); }), 70);
    EXPECT_EQ(errorOf([&] { FileCopy(db, win("copy.mdb")); }), 70);
    EXPECT_EQ(errorOf([&] { replaceFile(db, other); }), 70);
    EXPECT_EQ(errorOf([&] { Kill(db); }), 70);

    // POSIX locks never conflict within one process, so only another process can tell whether the
    // lock still stands.
    const pid_t child = ::fork();
    if (child == 0) {
        const int probe = ::open(QFile::encodeName(host("engine.mdb")).constData(), O_RDWR);
        struct flock query {};
        query.l_type = F_WRLCK;
        query.l_whence = SEEK_SET;
        query.l_start = 0x40000000;
        query.l_len = 1;
        ::fcntl(probe, F_GETLK, &query);
        ::_exit(query.l_type == F_UNLCK ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the engine's POSIX lock was dropped";
    // The claim ends first, then the descriptor closes, and the engine's entry is forgotten last.
    engine.reset();
    ::close(fd);
    forgetEngineFile(noted);
}
