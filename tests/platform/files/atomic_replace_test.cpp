// Conformance of the atomic replace: a failed copy leaves the destination as it was, and a
// crash at any moment of a replace leaves the old file or the new one.
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <random>

#include "platform/files/atomic_replace.h"
#include "platform/files/file_system.h"
#include "platform/files/share_lock.h"
#include "tests/platform/files/files_fixture.h"
#include "tests/platform/files/held_elsewhere.h"

using namespace platform::files;
using files_test::errorOf;
using files_test::readHost;

namespace {

using AtomicReplaceTest = files_test::FilesTest;

// Files larger than the limit cannot be written (EFBIG), as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

// The names in the folder other than the given ones: leftovers of a replace.
QStringList leftovers(const QString& folder, const QStringList& expected) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& e : expected) {
        names.removeAll(e);
    }
    return names;
}

mode_t modeOf(const QString& hostPath) {
    struct stat st {};
    ::stat(QFile::encodeName(hostPath).constData(), &st);
    return st.st_mode & 07777;
}

}  // namespace

// A new file takes the source's permissions; a replaced one keeps its own.
TEST_F(AtomicReplaceTest, CopyPutsTheWholeFileInPlaceWithItsPermissions) {
    makeFile("source.mdb", QByteArray(3 << 20, 's'));
    QFile::setPermissions(host("source.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    copyFileAtomically(win("source.mdb"), win("new.mdb"));
    EXPECT_EQ(readHost(host("new.mdb")), QByteArray(3 << 20, 's'));
    EXPECT_EQ(modeOf(host("new.mdb")), 0600u);
    makeFile("target.mdb", "old");
    ::chmod(QFile::encodeName(host("target.mdb")).constData(), 0640);
    copyFileAtomically(win("source.mdb"), win("target.mdb"));
    EXPECT_EQ(readHost(host("target.mdb")), QByteArray(3 << 20, 's'));
    EXPECT_EQ(modeOf(host("target.mdb")), 0640u);
    EXPECT_EQ(leftovers(host(), {"source.mdb", "new.mdb", "target.mdb"}), QStringList{});
}

// Whichever way a file is replaced, it stays private, its owner's, with its attributes, and a
// link to it stays a link to it.
TEST_F(AtomicReplaceTest, ReplacementsKeepModeOwnerAttributesAndLinks) {
    using Replace = std::function<void(const QString& from, const QString& to)>;
    const std::pair<const char*, Replace> ways[] = {
        {"replace", [](const QString& from, const QString& to) { replaceFile(from, to); }},
        {"copy", [](const QString& from, const QString& to) { copyFileAtomically(from, to); }},
    };
    const bool root = ::geteuid() == 0;
    for (const auto& [way, replace] : ways) {
        SCOPED_TRACE(way);
        makeFile("db.mdb", "old");
        const QByteArray db = QFile::encodeName(host("db.mdb"));
        ::chmod(db.constData(), 0600);
        if (root) {
            ASSERT_EQ(::chown(db.constData(), 65534, 65534), 0);
        }
        const bool xattrs = ::setxattr(db.constData(), "user.melodrome", "kept", 4, 0) == 0;
        ASSERT_EQ(::symlink(db.constData(), QFile::encodeName(host("link.mdb")).constData()), 0);
        makeFile("new.mdb", "new");
        ::chmod(QFile::encodeName(host("new.mdb")).constData(), 0644);

        replace(win("new.mdb"), win("link.mdb"));

        EXPECT_TRUE(QFileInfo(host("link.mdb")).isSymLink());
        EXPECT_EQ(readHost(host("db.mdb")), "new");
        struct stat st {};
        ASSERT_EQ(::stat(db.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        if (root) {
            EXPECT_EQ(st.st_uid, 65534u);
            EXPECT_EQ(st.st_gid, 65534u);
        }
        if (xattrs) {
            char value[8] = {};
            EXPECT_EQ(::getxattr(db.constData(), "user.melodrome", value, sizeof value), 4);
            EXPECT_STREQ(value, "kept");
        }
        QFile::remove(host("link.mdb"));
        QFile::remove(host("db.mdb"));
        QFile::remove(host("new.mdb"));
    }
    if (!root) {
        GTEST_SKIP() << "the owner is checked as root only (a file of another user is needed)";
    }
}

// A FIFO (or any file that is not a regular file) is refused at once, as source or target,
// and leaves nothing behind.
TEST_F(AtomicReplaceTest, FifosAreRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(host("fifo")).constData(), 0600), 0);
    makeFile("file.mdb", "content");
    EXPECT_EQ(errorOf([&] { copyFileAtomically(win("fifo"), win("copy.mdb")); }), 75);
    EXPECT_EQ(errorOf([&] { copyFileAtomically(win("file.mdb"), win("fifo")); }), 75);
    EXPECT_EQ(errorOf([&] { replaceFile(win("fifo"), win("file.mdb")); }), 75);
    EXPECT_EQ(errorOf([&] { replaceFile(win("file.mdb"), win("fifo")); }), 75);
    EXPECT_EQ(readHost(host("file.mdb")), "content");
    EXPECT_EQ(leftovers(host(), {"fifo", "file.mdb"}), QStringList{});
}

// A copy larger than the step at which its writing to disk is started early, flushed or left
// to the one who puts it in place, arrives whole.
TEST_F(AtomicReplaceTest, LargeCopiesArriveWholeFlushedOrDeferred) {
    QByteArray content(150 << 20, '\0');
    for (qsizetype i = 0; i < content.size(); i += 4096) {
        content[i] = static_cast<char>(i / 4096);
    }
    makeFile("big.mdb", content);
    for (const CopyFlush flush : {CopyFlush::Now, CopyFlush::Deferred}) {
        copyFileAtomically(win("big.mdb"), win("copy.mdb"), flush);
        EXPECT_EQ(readHost(host("copy.mdb")), content);
        EXPECT_EQ(leftovers(host(), {"big.mdb", "copy.mdb"}), QStringList{});
    }
}

// A killed copy leaves its temporary; the next copy into the folder removes it, but never one
// that a running copy holds or that is too fresh to be abandoned.
TEST_F(AtomicReplaceTest, TheNextCopyRemovesAbandonedTemporariesOnly) {
    makeFile("source.mdb", "new");
    makeFile(".~melodrome-dead01", "abandoned");
    makeFile(".~melodrome-held01", "in use");
    makeFile(".~melodrome-new001", "just started");
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    for (const char* name : {".~melodrome-dead01", ".~melodrome-held01"}) {
        QFile f(host(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ShareLock running(host(".~melodrome-held01"), Access::Write, Deny::None);
    copyFileAtomically(win("source.mdb"), win("target.mdb"));
    EXPECT_EQ(readHost(host("target.mdb")), "new");
    const QString heldLock = QFileInfo(lockFilePath(host(".~melodrome-held01"))).fileName();
    EXPECT_EQ(leftovers(host(), {"source.mdb", "target.mdb", heldLock}),
              (QStringList{".~melodrome-held01", ".~melodrome-new001"}));
}

TEST_F(AtomicReplaceTest, AFailedCopyLeavesTheDestinationAsItWas) {
    makeFile("source.mdb", QByteArray(1 << 20, 's'));
    makeFile("target.mdb", "old");
    {
        FileSizeLimit full(64 * 1024);
        EXPECT_EQ(errorOf([&] { copyFileAtomically(win("source.mdb"), win("target.mdb")); }), 61);
        EXPECT_EQ(errorOf([&] { FileCopy(win("source.mdb"), win("new.mdb")); }), 61);
    }
    EXPECT_EQ(readHost(host("target.mdb")), "old");
    EXPECT_FALSE(QFileInfo::exists(host("new.mdb")));
    EXPECT_EQ(leftovers(host(), {"source.mdb", "target.mdb"}), QStringList{})
        << "the temporary file is removed";
}

// Checking a copy that would be deleted unread answers as the copy would, and writes nothing.
TEST_F(AtomicReplaceTest, CheckingACopyRaisesWhatTheCopyWouldAndWritesNothing) {
    const QByteArray source(1 << 20, 's');
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int expected;
    };
    const std::vector<Case> cases = {
        {"a copy that can be made", [] {}, 0},
        {"no source", [&] { QFile::remove(host("source.mdb")); }, 53},
        {"a FIFO for a source",
         [&] {
             QFile::remove(host("source.mdb"));
             ::mkfifo(QFile::encodeName(host("source.mdb")).constData(), 0600);
         },
         75},
        {"a read-only work file",
         [&] {
             makeFile("work.BAK", "old");
             QFile::setPermissions(host("work.BAK"), QFile::ReadOwner);
         },
         75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(host()).removeRecursively();
        QDir().mkpath(host());
        makeFile("source.mdb", source);
        c.arrange();
        const QStringList before = QDir(host()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_EQ(errorOf([&] { checkFileCopy(win("source.mdb"), win("work.BAK")); }), c.expected);
        EXPECT_EQ(QDir(host()).entryList(QDir::Files | QDir::Hidden | QDir::System), before)
            << "nothing written, nothing left behind";
    }
    QDir(host()).removeRecursively();
    QDir().mkpath(host());
    makeFile("source.mdb", source);
    {
        FileSizeLimit full(64 * 1024);
        EXPECT_EQ(errorOf([&] { checkFileCopy(win("source.mdb"), win("work.BAK")); }), 61)
            << "no room for the copy";
    }
    {
        files_test::HeldElsewhere held(win("source.mdb"), QStringLiteral("input"));
        ASSERT_TRUE(held.holding()) << held.output().toStdString();
        EXPECT_EQ(errorOf([&] { checkFileCopy(win("source.mdb"), win("work.BAK")); }), 70);
    }
    EXPECT_EQ(leftovers(host(), {"source.mdb"}), QStringList{});
    EXPECT_EQ(readHost(host("source.mdb")), source);
}

TEST_F(AtomicReplaceTest, ReplaceRefusesReadOnlyTargetsAndKeepsBothFiles) {
    makeFile("new.mdb", "new");
    makeFile("target.mdb", "old");
    QFile::setPermissions(host("target.mdb"), QFile::ReadOwner);
    EXPECT_EQ(errorOf([&] { replaceFile(win("new.mdb"), win("target.mdb")); }), 75);
    EXPECT_EQ(readHost(host("target.mdb")), "old");
    QFile::setPermissions(host("target.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    replaceFile(win("new.mdb"), win("target.mdb"));
    EXPECT_EQ(readHost(host("target.mdb")), "new");
    EXPECT_FALSE(QFileInfo::exists(host("new.mdb")));
    EXPECT_EQ(errorOf([&] { replaceFile(win("new.mdb"), win("target.mdb")); }), 53);
}

// A child replaces the target over and over, alternating two contents, and is killed at a
// random moment; the target must then hold one of the two contents whole.
TEST_F(AtomicReplaceTest, AKilledReplaceLeavesTheOldOrTheNewFile) {
    const QByteArray first(256 * 1024, 'A');
    const QByteArray second(200 * 1024, 'B');
    const QString target = host("target.mdb");
    std::mt19937 random(20261213);
    for (int round = 0; round < 30; ++round) {
        files_test::writeHost(target, round % 2 == 0 ? first : second);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (int i = 0;; ++i) {
                const QString next = host(QStringLiteral("next-%1.tmp").arg(i));
                QFile f(next);
                if (!f.open(QIODevice::WriteOnly)) {
                    ::_exit(1);
                }
                f.write(i % 2 == 0 ? second : first);
                f.close();
                replaceHostFile(next, target);
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const QByteArray now = readHost(target);
        ASSERT_TRUE(now == first || now == second)
            << "round " << round << ": " << now.size() << " bytes";
        for (const QString& name : QDir(host()).entryList({"next-*.tmp"}, QDir::Files)) {
            QFile::remove(host(name));
        }
    }
}

// A check of the source made while it is copied stands for the check of the copy only when it
// passed and the source is the same unchanged file afterwards; otherwise the copy is checked,
// and a copy its check refuses replaces nothing.
TEST_F(AtomicReplaceTest, ASourceCheckStandsForTheCopysOnlyOnTheUnchangedSource) {
    struct Case {
        const char* name;
        std::function<bool(const QString& hostSource)> sourceCheck;
        bool copyPasses;
        bool copyChecked;
        bool replaced;
    };
    const auto touch = [](const QString& hostSource) {
        const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
        return ::utimensat(AT_FDCWD, QFile::encodeName(hostSource).constData(), times, 0) == 0;
    };
    const Case cases[] = {
        {"passes, unchanged", [](const QString&) { return true; }, false, false, true},
        {"fails", [](const QString&) { return false; }, true, true, true},
        {"fails, and so does the copy", [](const QString&) { return false; }, false, true, false},
        {"raises", [](const QString&) -> bool { platform::raiseError(75); }, true, true, true},
        {"passes, but the source changed meanwhile", touch, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeFile("source.mdb", QByteArray(3 << 20, 's'));
        makeFile("target.mdb", "old");
        bool copyChecked = false;
        const CopyCheck check = [&](const QString& hostCopy) {
            copyChecked = true;
            EXPECT_EQ(readHost(hostCopy).size(), 3 << 20);
            if (!c.copyPasses)
                platform::raiseError(3049);
        };
        const int error = errorOf([&] {
            copyFileAtomically(win("source.mdb"), win("target.mdb"), CopyFlush::Now, check,
                               c.sourceCheck);
        });
        EXPECT_EQ(copyChecked, c.copyChecked);
        EXPECT_EQ(error, c.replaced ? 0 : 3049);
        EXPECT_EQ(readHost(host("target.mdb")).size(), c.replaced ? 3 << 20 : 3);
        EXPECT_EQ(leftovers(host(), {"source.mdb", "target.mdb"}), QStringList{});
    }
}
