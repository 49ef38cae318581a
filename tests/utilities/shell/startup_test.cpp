/*
 * Tests security at start-up. bSetDBSecurity takes the remembered workgroup file from the
 * Options/SystemDB32 setting and signs in with gstrUserName and gstrPassword, leaving the
 * workspace gwsDB under that user. On failure it reports through a message box. Main() runs the
 * whole start-up and returns the main window only when the workgroup file is accepted. SetUp sets
 * those two globals before any call, and gives each test its own application name and a SEC folder
 * under the sandbox's C drive.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/dao/db_engine.h"
#include "platform/dao/workgroup.h"
#include "platform/files/app_path.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/msgbox.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_ui_host.h"
#include "utilities/settings/frm_find_file.h"
#include "utilities/settings/settings_wrappers.h"
#include "utilities/shell/frm_rc_dbase.h"
#include "utilities/library/data/library_state.h"
#include "utilities/state/program_state.h"
#include "utilities/shell/startup.h"

using namespace utilities;
using testing_support::ScriptedUiHost;
namespace ui = platform::ui;

namespace {

class Startup : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        bSetAppName(QString("Start_%1").arg(info->name()));
        QDir(testing_support::sandboxRoot() + "/c").mkpath("SEC");
        gstrUserName = "Melodrome";
        gstrPassword = "Tm4vQz8RbWn";
    }
    // Maps a file name to where C:\SEC\name lives in the sandbox, for writing a file the code will
    // look for under that drive path.
    static QString hostOf(const QString& name) {
        return testing_support::sandboxRoot() + "/c/SEC/" + name;
    }
    static QString stored() {
        // Reads the raw SystemDB32 value, with "<absent>" marking a missing key.
        return platform::settings::GetSetting(gstrAppName, "Options", "SystemDB32", "<absent>");
    }
};

}  // namespace

TEST_F(Startup, ARememberedWorkgroupFileOpensTheWorkspaceWithoutADialog) {
    // A real workgroup file with a matching account, remembered in the setting, so no locate
    // dialog is needed.
    platform::dao::createWorkgroupFile("C:\\SEC\\Z_VORN.MDW", "Melodrome", "Tm4vQz8RbWn");
    bSaveSetting("Options", "SystemDB32", "C:\\SEC\\Z_VORN.MDW");
    ScriptedUiHost host;
    EXPECT_EQ(bSetDBSecurity("Z_VORN.MDW"), platform::vbTrue);
    // The engine's system database becomes the remembered file.
    EXPECT_EQ(platform::dao::DBEngine::instance().SystemDB(), "C:\\SEC\\Z_VORN.MDW");
    EXPECT_EQ(gwsDB.UserName(), "Melodrome");
    EXPECT_EQ(host.modalCount(), 0);
}

TEST_F(Startup, AFileThatIsNoWorkgroupFileIsForgottenAndExplained) {
    QFile other(hostOf("NOT.MDW"));
    other.open(QIODevice::WriteOnly);
    // Bytes that make no workgroup file, so the file must be rejected.
    other.write("just some bytes");
    other.close();
    bSaveSetting("Options", "SystemDB32", "C:\\SEC\\NOT.MDW");
    ScriptedUiHost host;
    host.answerBox(ui::vbOK);
    EXPECT_EQ(bSetDBSecurity("Z_VORN.MDW"), platform::vbFalse);
    ASSERT_EQ(host.boxes().size(), 1u);
    // The two lines of the prompt are joined by a lone carriage return.
    EXPECT_EQ(host.boxes()[0].prompt,
              "C:\\SEC\\NOT.MDW is not an Access Security File\r"
              "Please Restart the program and locate Security file");
    EXPECT_EQ(host.boxes()[0].style, 0);
    EXPECT_EQ(host.boxes()[0].title, "Melodrome Utilities");
    // One beep goes with the box.
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_EQ(stored(), "") << "the next start asks for the file";
}

TEST_F(Startup, AWrongPasswordIsReportedUnderTheRoutineName) {
    // The file's account has a password other than gstrPassword, so the sign-in fails with an
    // engine error.
    platform::dao::createWorkgroupFile("C:\\SEC\\WRONG.MDW", "Melodrome", "another");
    bSaveSetting("Options", "SystemDB32", "C:\\SEC\\WRONG.MDW");
    ScriptedUiHost host;
    host.answerBox(ui::vbOK);
    EXPECT_EQ(bSetDBSecurity("Z_VORN.MDW"), platform::vbFalse);
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_TRUE(host.boxes()[0].prompt.startsWith("Error: 3029 "));
    EXPECT_TRUE(host.boxes()[0].prompt.contains("Routine <bSetDBSecurity>"));
    // Unlike a file that is no workgroup file, a wrong password leaves the remembered path in
    // place.
    EXPECT_EQ(stored(), "C:\\SEC\\WRONG.MDW");
}

TEST_F(Startup, CancellingTheLocationEndsStartUp) {
    ScriptedUiHost host;
    host.onModal([](QDialog& d) {
        d.reject();
        return 0;
    });
    host.answerBox(ui::vbOK);  // the engine's complaint about the missing workgroup file
    EXPECT_EQ(bSetDBSecurity("Z_VORN.MDW"), platform::vbFalse);
    // With nothing remembered, the path tried is the application folder plus the given file name.
    // It stays stored even though the locate dialog was cancelled.
    EXPECT_EQ(stored(), platform::files::AppPath() + "\\Z_VORN.MDW");
}

namespace {

// Start-up as a whole: the window opens only when the workgroup file is accepted.
struct MainCase {
    const char* name;
    const char* remembered;  // "Options" / "SystemDB32"
    bool cancelLocation;
    bool opens;
    // The start of the one box a failed start raises; left empty and unused when the window opens.
    const char* firstBoxStart;
};

class MainStart : public ::testing::TestWithParam<MainCase> {};

}  // namespace

TEST_P(MainStart, OpensTheWindowOnlyOnASecuredSession) {
    const MainCase& c = GetParam();
    const QString sec = testing_support::sandboxRoot() + "/c/MAIN";
    // The folder is rebuilt for each case, so files from an earlier case cannot affect this one.
    QDir(sec).removeRecursively();
    QDir().mkpath(sec);
    platform::dao::createWorkgroupFile("C:\\MAIN\\Z_VORN.MDW", "Melodrome", "Tm4vQz8RbWn");
    QFile other(sec + "/NOT.MDW");
    other.open(QIODevice::WriteOnly);
    other.write("just some bytes");
    other.close();
    QFile db(sec + "/Z_Vorn.mdb");
    db.open(QIODevice::WriteOnly);
    db.write("x");
    db.close();
    // All cases share this application name; the two settings below overwrite whatever an earlier
    // case stored.
    bSetAppName("KORVA_Ltd");
    bSaveSetting("Options", "SystemDB32", c.remembered);
    bSaveSetting("File Locations", "Database", "C:\\MAIN\\Z_Vorn.mdb");

    ScriptedUiHost host;
    if (c.cancelLocation) {
        host.onModal([](QDialog& d) {
            const auto& locate = static_cast<frmFindFile&>(d);
            EXPECT_EQ(locate.FileType_Desc(), "Access Security File");
            d.reject();
            return 0;
        });
    }
    // A failed start raises one box, which is answered OK.
    if (!c.opens) {
        host.answerBox(ui::vbOK);
    }
    const auto window = Main();
    EXPECT_EQ(window != nullptr, c.opens);
    if (window) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->status(), "C:\\MAIN\\Z_Vorn.mdb");
        EXPECT_TRUE(host.boxes().empty());
    } else {
        ASSERT_EQ(host.boxes().size(), 1u);
        EXPECT_TRUE(host.boxes()[0].prompt.startsWith(c.firstBoxStart))
            << host.boxes()[0].prompt.toStdString();
    }
    // In every case gstrUserName holds the account's name once Main() returns.
    EXPECT_EQ(gstrUserName, "Melodrome");
}

// A remembered file that does not exist leads to an engine error box and to the locate dialog,
// which that case cancels.
INSTANTIATE_TEST_SUITE_P(
    Table, MainStart,
    ::testing::Values(
        MainCase{"RememberedFiles", "C:\\MAIN\\Z_VORN.MDW", false, true, ""},
        MainCase{"NoWorkgroupFile", "C:\\MAIN\\NOT.MDW", false, false,
                 "C:\\MAIN\\NOT.MDW is not an Access Security File\r"},
        MainCase{"LocationCancelled", "C:\\GONE\\Z_VORN.MDW", true, false, "Error: "}),
    [](const auto& info) { return std::string(info.param.name); });
