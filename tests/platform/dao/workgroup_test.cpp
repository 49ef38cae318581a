// The workgroup file admits only its accounts and keeps no password in the clear.
#include "tests/platform/dao/dao_test_support.h"

#include <QFile>

#include "platform/dao/workgroup.h"

using namespace platform::dao;
using dao_test::errorOf;

namespace {
class Workgroup : public dao_test::DaoTest {
  protected:
    void SetUp() override { createWorkgroupFile(path("Z_VORN.MDW"), "Melodrome", "Tm4vQz8RbWn"); }
};
}  // namespace

TEST_F(Workgroup, CreateWorkspaceChecksTheAccount) {
    engine.setSystemDB(path("Z_VORN.MDW"));
    Workspace w = engine.CreateWorkspace("Z_Vorn", "melodrome", "Tm4vQz8RbWn");
    EXPECT_EQ(w.Name(), "Z_Vorn");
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
    EXPECT_EQ(errorOf([&] { ws().OpenDatabase(path("Z_VORN.MDW")); }), 3000);
}

TEST_F(Workgroup, StoresArgon2idHashesOnly) {
    setAccount(path("Z_VORN.MDW"), "Other", "second secret");
    QFile f(host("Z_VORN.MDW"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains("Tm4vQz8RbWn"));
    EXPECT_FALSE(bytes.contains("second secret"));
    EXPECT_TRUE(bytes.contains("$argon2id$"));
    engine.setSystemDB(path("Z_VORN.MDW"));
    engine.CreateWorkspace("W", "Other", "second secret");
}
