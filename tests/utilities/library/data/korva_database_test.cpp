// The main product's database, a file or a catalogue of a server: found where remembered, opened
// in the secured workspace and accepted only when its identity table names the product and a
// recent enough version.
#include "utilities/library/data/korva_database.h"

#include <gtest/gtest.h>

#include <QDialog>

#include "platform/dao/db_engine.h"
#include "platform/dao/field_types.h"
#include "platform/ui/msgbox.h"
#include "tests/support/scripted_ui_host.h"
#include "tests/utilities/library/data/db_test_files.h"
#include "utilities/library/data/library_state.h"
#include "utilities/settings/settings_wrappers.h"

using testing_support::ScriptedUiHost;
using namespace utilities;
namespace dao = platform::dao;

namespace {

// One identity record; a null code or version leaves that field unset, so it is Null.
struct Identity {
    const char* code;  // nullptr: Null
    const char* version;
};

class KorvaDatabaseCases : public db_test_files::StoreFixture {
  protected:
    // Resets the globals these tests depend on: the settings application name, the default
    // workspace, the product id, the minimum version and the product name.
    void SetUp() override {
        bSetAppName(QStringLiteral("KORVA_Ltd"));
        gwsDB = dao::DBEngine::instance().Workspaces(0);
        gstrProductID.clear();
        gsngMinVersion = 0;
        gstrProductName = QStringLiteral("Melodrome");
    }
    // Closes the main database if a test left it open, so the next test starts with none open.
    void TearDown() override {
        if (gdbMain.isOpen())
            gdbMain.Close();
        gstrProductName.clear();
    }
    // A database with the identity table holding the given records.
    QString withIdentity(const QString& name, std::initializer_list<Identity> rows,
                         bool table = true) {
        const QString path = database(name);
        auto db = gwsDB.OpenDatabase(path);
        if (table) {
            db.Execute(
                "CREATE TABLE [Internal - KORVA ID] ([KORVA ID Code] TEXT(20), Version DOUBLE)");
            auto rs = db.OpenRecordset("Internal - KORVA ID");
            for (const auto& r : rows) {
                rs.AddNew();
                if (r.code)
                    rs["KORVA ID Code"].setValue(QString(r.code));
                if (r.version)
                    rs["Version"].setValue(QString(r.version));
                rs.Update();
            }
            rs.Close();
        }
        db.Close();
        return path;
    }
};
// The KorvaDatabase tests run on both stores; the KorvaDatabaseFile cases are plain fixture tests.
class KorvaDatabase : public testing_support::OnBothStores<KorvaDatabaseCases> {};
OVER_BOTH_STORES(KorvaDatabase);
// A file that is no database, and what needs no database at all.
class KorvaDatabaseFile : public KorvaDatabaseCases {};

}  // namespace

TEST_P(KorvaDatabase, IdentityChecks) {
    struct Case {
        const char* name;
        std::initializer_list<Identity> rows;
        bool table;
        const char* id;
        float minimum;
        const char* box;  // nullptr: accepted
    };
    const char* notOurs = "Sorry this is not a Melodrome database";
    const char* old = "Sorry this Melodrome database is an old version.";
    // An empty id accepts only an empty code; any other id must match the first record's code, and
    // its version must be at least the minimum, so 1.5 against 2 is old while 2 against 2 passes.
    // A Null code and version pass even with minimum 9.
    const Case cases[] = {
        {"no identity table", {}, false, "", 0, notOurs},
        {"no identity record", {}, true, "", 0, notOurs},
        {"other code", {{"OTHER", "2"}}, true, "KORVA", 0, notOurs},
        {"lower version", {{"KORVA", "1.5"}}, true, "KORVA", 2, old},
        {"equal version passes", {{"KORVA", "2"}}, true, "KORVA", 2, nullptr},
        {"Null code and version pass", {{nullptr, nullptr}}, true, "KORVA", 9, nullptr},
        {"first record only", {{"KORVA", "3"}, {"OTHER", "0"}}, true, "KORVA", 1, nullptr},
        {"initial identity accepts empty code", {{"", "0"}}, true, "", 0, nullptr},
        {"initial identity refuses a code", {{"KORVA", "0"}}, true, "", 0, notOurs},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUiHost h;
        if (c.box)
            h.answerBox(platform::ui::vbOK);
        // Each case opens its own file, k0.mdb, k1.mdb and so on, as the main database before
        // validating.
        gdbMain = gwsDB.OpenDatabase(withIdentity(QString("k%1.mdb").arg(n++), c.rows, c.table));
        // A refusal returns 0 after one beep and a box titled with the product name plus
        // Utilities; acceptance returns -1 and shows nothing.
        EXPECT_EQ(bValidateKORVADatabase(c.id, c.minimum, "Melodrome"), c.box ? 0 : -1);
        if (c.box) {
            ASSERT_EQ(h.boxes().size(), 1U);
            EXPECT_EQ(h.boxes()[0].prompt, c.box);
            EXPECT_EQ(h.boxes()[0].style, 0);
            EXPECT_EQ(h.boxes()[0].title, "Melodrome Utilities");
            EXPECT_EQ(h.beeps(), 1);
        } else {
            EXPECT_TRUE(h.boxes().empty());
        }
        gdbMain.Close();
    }
}

// When the remembered setting points to a valid database, it is opened, -1 is returned and its
// path is recorded.
TEST_P(KorvaDatabase, AcceptsTheRememberedDatabase) {
    const QString path = withIdentity("Z_Vorn.mdb", {{"", "1"}});
    bSaveSetting("File Locations", "Database", path);
    EXPECT_EQ(bOpenKORVADatabase("Z_Vorn.mdb"), -1);
    EXPECT_TRUE(gdbMain.isOpen());
    EXPECT_EQ(gstrMainDBPath, path);
}

// A refusal shows the box and then one modal dialog; rejecting it returns 0, leaves nothing open
// and keeps the path empty.
TEST_P(KorvaDatabase, UnrecognisedFileAsksAgainAndCancelLeavesNothingOpen) {
    const QString path = withIdentity("Z_Vorn.mdb", {}, false);
    bSaveSetting("File Locations", "Database", path);
    gstrMainDBPath.clear();
    ScriptedUiHost h;
    h.answerBox(platform::ui::vbOK);
    h.onModal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    EXPECT_EQ(bOpenKORVADatabase("Z_Vorn.mdb"), 0);
    EXPECT_EQ(h.boxes()[0].prompt, "Sorry this is not a Melodrome database");
    EXPECT_EQ(h.modalCount(), 1);
    EXPECT_FALSE(gdbMain.isOpen());
    EXPECT_TRUE(gstrMainDBPath.isEmpty());
}

// A file the engine cannot open: error 3049 is reported in a box naming the routine.
TEST_F(KorvaDatabaseFile, EngineRefusalIsReported) {
    const QString path = files.notADatabase("Z_Vorn.mdb");
    bSaveSetting("File Locations", "Database", path);
    ScriptedUiHost h;
    h.answerBox(platform::ui::vbOK);
    EXPECT_EQ(bOpenKORVADatabase("Z_Vorn.mdb"), 0);
    ASSERT_EQ(h.boxes().size(), 1U);
    EXPECT_TRUE(h.boxes()[0].prompt.startsWith("Error: 3049 "));
    EXPECT_TRUE(h.boxes()[0].prompt.contains("Routine <bOpenKORVADatabase>"));
}

// With no security function installed the call returns 0; once gpfnSetDBSecurity is set, it is
// called with Z_VORN.MDW and its -1 is returned.
TEST_F(KorvaDatabaseFile, DefaultSecurityRunsTheStartupStep) {
    EXPECT_EQ(bSetDefaultDBSecurity(), 0) << "nothing installed";
    // Static, so the lambda can store into it without a capture and still convert to the function
    // pointer.
    static QString asked;
    gpfnSetDBSecurity = [](const QString& name) -> platform::Boolean {
        asked = name;
        return -1;
    };
    EXPECT_EQ(bSetDefaultDBSecurity(), -1);
    EXPECT_EQ(asked, "Z_VORN.MDW");
    // Uninstalled again, so later tests find nothing installed.
    gpfnSetDBSecurity = nullptr;
}
