#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/files/share_lock.h"
#include "platform/runtime/error.h"

using namespace platform::files;

namespace {

QString makeFile(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return path;
}

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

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
    ShareLock first(path, c.firstAccess, c.firstDeny);
    const int error = errorOf([&] { ShareLock second(path, c.secondAccess, c.secondDeny); });
    EXPECT_EQ(error, c.conflicts ? 70 : 0);
}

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
        EXPECT_EQ(errorOf([&] { ensureNotOpen(path); }), 70);
    }
    EXPECT_FALSE(isFileOpen(path));
    EXPECT_EQ(errorOf([&] { ShareLock gone(dir.filePath("missing"), Access::Read, Deny::None); }),
              53);
}

TEST(ShareLock, RecordLocksExcludeOtherOpenersOnly) {
    QTemporaryDir dir;
    const QString path = makeFile(dir, "db.mdb");
    ShareLock a(path, Access::ReadWrite, Deny::None);
    ShareLock b(path, Access::ReadWrite, Deny::None);
    EXPECT_TRUE(a.tryLockRecord(42));
    EXPECT_TRUE(a.tryLockRecord(42)) << "the holder may lock again";
    EXPECT_FALSE(b.tryLockRecord(42));
    EXPECT_TRUE(b.tryLockRecord(43));
    a.unlockRecord(42);
    EXPECT_TRUE(b.tryLockRecord(42));
}

// A second process sees the first one's open file and its exclusive claim.
TEST(ShareLock, AnotherProcessSeesTheFileOpen) {
    const QString probe = qEnvironmentVariable("SHARE_LOCK_PROBE");
    if (!probe.isEmpty()) {
        GTEST_SKIP();
    }
    QTemporaryDir dir;
    const QString path = makeFile(dir, "db.mdb");
    ShareLock held(path, Access::ReadWrite, Deny::ReadWrite);
    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("SHARE_LOCK_PROBE", path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ShareLockChild.*", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}

TEST(ShareLockChild, DISABLED_SeesTheParentsClaim) {
    const QString path = qEnvironmentVariable("SHARE_LOCK_PROBE");
    EXPECT_TRUE(isFileOpen(path));
    EXPECT_EQ(errorOf([&] { ShareLock second(path, Access::Read, Deny::None); }), 70);
}
