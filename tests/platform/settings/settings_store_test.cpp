/*
 * Checks that GetSetting gives the default only for an absent key, that values and names are kept
 * as written, and that the store sits in a test folder.
 */
#include <gtest/gtest.h>

#include "platform/settings/settings_store.h"

using namespace platform::settings;

TEST(SettingsStore, MissingKeyReadsAsDefaultAndEmptyValueAsEmpty) {
    EXPECT_EQ(GetSetting("App1", "Sec", "Key", "dflt"), "dflt");
    SaveSetting("App1", "Sec", "Key", "");
    EXPECT_TRUE(settingExists("App1", "Sec", "Key"));
    EXPECT_EQ(GetSetting("App1", "Sec", "Key", "dflt"), "");
}

TEST(SettingsStore, ValuesKeepBlanksBackslashesAndSlashesInSectionNames) {
    SaveSetting("KORVA_Ltd", "File Locations", "Database", " C:\\DATA\\Z_Vorn.mdb ");
    SaveSetting("KORVA_Ltd", "a/b", "c\\d", "x");
    EXPECT_EQ(GetSetting("KORVA_Ltd", "File Locations", "Database"), " C:\\DATA\\Z_Vorn.mdb ");
    EXPECT_EQ(GetSetting("KORVA_Ltd", "a/b", "c\\d"), "x");
    // A slash in a section is part of its name, not a path step, so a/b with c\d is not a with
    // b/c\d.
    EXPECT_FALSE(settingExists("KORVA_Ltd", "a", "b/c\\d"));
}

TEST(SettingsStore, StoreLivesInTheSandboxNotTheRealHome) {
    EXPECT_TRUE(storeFolder().contains("melodrome-test-")) << storeFolder().toStdString();
}
