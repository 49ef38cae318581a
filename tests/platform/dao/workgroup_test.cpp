// The workgroup file admits only its accounts and keeps no password in the clear.
#include "tests/platform/dao/dao_test_support.h"

#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>

#include "platform/dao/stores/sqlite/sqlite_connection.h"

#include "platform/dao/workgroup.h"

using namespace platform::dao;
using dao_test::errorOf;

namespace {
// Before each case the fixture writes a workgroup file holding the account Melodrome with its
// password; a case uses the file only once it calls setSystemDB.
class Workgroup : public dao_test::DaoTest {
  protected:
    void SetUp() override { createWorkgroupFile(path("Z_VORN.MDW"), "Melodrome", "Tm4vQz8RbWn"); }
};
}  // namespace

TEST_F(Workgroup, CreateWorkspaceChecksTheAccount) {
    engine.setSystemDB(path("Z_VORN.MDW"));
    // The name is given in lower case and is still expected to be admitted, so account names are
    // matched without regard to case.
    Workspace w = engine.CreateWorkspace("Z_Vorn", "melodrome", "Tm4vQz8RbWn");
    EXPECT_EQ(w.Name(), "Z_Vorn");
    // The engine's default workspace is at index 0 and the new one at index 1, so index 2 lies
    // past the end and gives 3265.
    EXPECT_EQ(engine.workspaceCount(), 2);
    EXPECT_EQ(engine.Workspaces(1).Name(), "Z_Vorn");
    EXPECT_EQ(errorOf([&] { engine.Workspaces(2); }), 3265);
    struct Case {
        const char* user;
        const char* password;
        int error;
    };
    const Case cases[] = {
        {"Melodrome", "wrong", 3029}, {"Nobody", "Tm4vQz8RbWn", 3029}, {"Melodrome", "", 3029}};
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { engine.CreateWorkspace("W", c.user, c.password); }), c.error);
    }
}

TEST_F(Workgroup, WhatIsNoWorkgroupFileIsRefused) {
    create().Close();
    QFile junk(host("junk.mdw"));
    junk.open(QIODevice::WriteOnly);
    junk.write("not a workgroup file at all");
    junk.close();
    struct Case {
        QString file;
        int error;
    };
    // A file that exists but is not a workgroup (a database, loose bytes, a directory) gives 3173;
    // no name or a missing file gives 3028.
    const Case cases[] = {{path("t.mdb"), 3173},
                          {path("junk.mdw"), 3173},
                          {platform::files::toWindowsPath(dir.path()), 3173},
                          {"", 3028},
                          {path("missing.mdw"), 3028}};
    for (const auto& c : cases) {
        engine.setSystemDB(c.file);
        EXPECT_EQ(errorOf([&] { engine.CreateWorkspace("Z_Vorn", "Melodrome", "Tm4vQz8RbWn"); }),
                  c.error)
            << c.file.toStdString();
    }
    // The workgroup file cannot be opened as a database either.
    EXPECT_EQ(errorOf([&] { ws().OpenDatabase(path("Z_VORN.MDW")); }), 3000);
}

TEST_F(Workgroup, StoresArgon2idHashesOnly) {
    // A second account is added so that both passwords can be searched for in the raw bytes.
    setAccount(path("Z_VORN.MDW"), "Other", "second secret");
    QFile f(host("Z_VORN.MDW"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains("Tm4vQz8RbWn"));
    EXPECT_FALSE(bytes.contains("second secret"));
    EXPECT_TRUE(bytes.contains("$argon2id$"));
    engine.setSystemDB(path("Z_VORN.MDW"));
    // This call is not wrapped in errorOf, so the stored hash is expected to still check out for
    // the new account.
    engine.CreateWorkspace("W", "Other", "second secret");
}

// The accounts are private to the file's owner, and a file every user may change is not used.
TEST_F(Workgroup, CreatedPrivateAndRefusedWhenEveryoneMayWrite) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(host("Z_VORN.MDW")).constData(), &st), 0);
    // Only the owner may read and write the new file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Making it writable by everyone must make it refused with 3173 and a reason.
    QFile::setPermissions(host("Z_VORN.MDW"), QFile::permissions(host("Z_VORN.MDW")) |
                                                  QFile::ReadOther | QFile::WriteOther);
    engine.setSystemDB(path("Z_VORN.MDW"));
    EXPECT_EQ(errorOf([&] { engine.CreateWorkspace("Z_Vorn", "Melodrome", "Tm4vQz8RbWn"); }), 3173);
    EXPECT_TRUE(dao_test::descriptionOf([&] {
                    engine.CreateWorkspace("Z_Vorn", "Melodrome", "Tm4vQz8RbWn");
                }).contains("can be changed by every user"));
}

// A stored hash that names a cost beyond what the engine writes is refused before any work:
// the account check would otherwise hold the start for minutes or take all memory.
TEST_F(Workgroup, HashesNamingAHugeCostAreRefusedAtOnce) {
    // The first three strings each raise one argon2 cost (memory, passes, lanes); the last is not
    // a hash at all.
    const char* hostile[] = {
        "$argon2id$v=19$m=4194304,t=2,p=1$c29tZXNhbHRzb21lc2FsdA$"
        "aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaA",
        "$argon2id$v=19$m=65536,t=4000000000,p=1$c29tZXNhbHRzb21lc2FsdA$"
        "aGFzaGhhc2hoYXNoaGFzaGhhc2g",
        "$argon2id$v=19$m=65536,t=2,p=64$c29tZXNhbHRzb21lc2FsdA$"
        "aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaA",
        "not a hash",
    };
    engine.setSystemDB(path("Z_VORN.MDW"));
    for (const char* hash : hostile) {
        {
            // The connection sits in its own block so the update is written and closed before the
            // engine reads the file; every account row gets the hash.
            platform::dao::SqliteConnection db(host("Z_VORN.MDW"), false, false);
            auto s = db.cached("UPDATE \"MSysAccounts\" SET \"Hash\"=?");
            s->bind(1, QString::fromLatin1(hash));
            s->step();
        }
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(errorOf([&] { engine.CreateWorkspace("Z_Vorn", "Melodrome", "Tm4vQz8RbWn"); }),
                  3029)
            << hash;
        // The five-second bound shows the refusal comes before any hashing work.
        EXPECT_LT(timer.elapsed(), 5000) << hash;
    }
}
