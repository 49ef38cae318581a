/*
 * Exercises the settings wrappers against the store they write to. Each read with a default goes
 * through varGetSetting or blnGetSettingBool, and the helper stored() reads the raw store under
 * the current application name to see what the wrapper left behind. bSetAppName must run before
 * any read or write, because gstrAppName chooses where every value lives. SetUp passes a name
 * padded with blanks, which the wrapper trims.
 */
#include <gtest/gtest.h>

#include "platform/settings/settings_store.h"
#include "utilities/settings/settings_wrappers.h"

using namespace utilities;
namespace store = platform::settings;

namespace {
// Each test uses an application key of its own, so the store starts empty for it.
class SettingsWrappers : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        bSetAppName(QString("  App_%1  ").arg(info->name()));
    }
    QString stored(const QString& section, const QString& key) {
        // The "<absent>" default tells a missing key apart from a stored empty string.
        return store::GetSetting(gstrAppName, section, key, "<absent>");
    }
};
}  // namespace

TEST_F(SettingsWrappers, AppNameIsTrimmed) {
    bSetAppName(QString("  KORVA_Ltd "));
    EXPECT_EQ(gstrAppName, "KORVA_Ltd");
    bSetAppName(QString("\tKORVA_Ltd "));
    EXPECT_EQ(gstrAppName, "\tKORVA_Ltd") << "a tab is no blank";
}

TEST_F(SettingsWrappers, FirstReadReturnsAndStoresTheDefault) {
    EXPECT_EQ(varGetSetting("File Locations", "Database", "C:\\Prog\\Z_Vorn.mdb"),
              "C:\\Prog\\Z_Vorn.mdb");
    EXPECT_EQ(stored("File Locations", "Database"), "C:\\Prog\\Z_Vorn.mdb");
}

TEST_F(SettingsWrappers, ValueEqualToDefaultButForCaseIsReturnedAndReplacedByTheDefault) {
    bSaveSetting("S", "K", " c:\\prog\\z_vorn.mdb ");
    // The read hands back the stored text as it is, blanks and case included; only the store is
    // rewritten with the default's spelling.
    EXPECT_EQ(varGetSetting("S", "K", "C:\\Prog\\Z_Vorn.mdb"), " c:\\prog\\z_vorn.mdb ");
    EXPECT_EQ(stored("S", "K"), "C:\\Prog\\Z_Vorn.mdb");
}

TEST_F(SettingsWrappers, DifferentValueIsReturnedAndLeftAlone) {
    bSaveSetting("S", "K", "D:\\Elsewhere.mdb");
    EXPECT_EQ(varGetSetting("S", "K", "C:\\Prog\\Z_Vorn.mdb"), "D:\\Elsewhere.mdb");
    EXPECT_EQ(stored("S", "K"), "D:\\Elsewhere.mdb");

    // Only blanks are ignored in the comparison: a tab makes the value a different one.
    bSaveSetting("S", "Tab", "\tC:\\Prog\\Z_Vorn.mdb");
    EXPECT_EQ(varGetSetting("S", "Tab", "C:\\Prog\\Z_Vorn.mdb"), "\tC:\\Prog\\Z_Vorn.mdb");
    EXPECT_EQ(stored("S", "Tab"), "\tC:\\Prog\\Z_Vorn.mdb");
}

TEST_F(SettingsWrappers, EmptyValueReadsAsEmptyAndIsNotOverwritten) {
    bSaveSetting("Options", "SystemDB32", "");
    EXPECT_EQ(varGetSetting("Options", "SystemDB32", "C:\\Z_VORN.MDW"), "");
    EXPECT_EQ(stored("Options", "SystemDB32"), "");
}

TEST_F(SettingsWrappers, BooleansAreStoredAsWordsAndBadTextFallsBackToTheDefault) {
    // An absent key yields the default and stores it as the word True.
    EXPECT_EQ(blnGetSettingBool("O", "Flag", platform::vbTrue), platform::vbTrue);
    EXPECT_EQ(stored("O", "Flag"), "True");
    bSaveSettingBool("O", "Flag", platform::vbFalse);
    EXPECT_EQ(blnGetSettingBool("O", "Flag", platform::vbTrue), platform::vbFalse);
    // Text that is neither word reads as the default, and the default then replaces it in the
    // store.
    bSaveSetting("O", "Flag", "maybe");
    EXPECT_EQ(blnGetSettingBool("O", "Flag", platform::vbTrue), platform::vbTrue);
    EXPECT_EQ(stored("O", "Flag"), "True");
}
