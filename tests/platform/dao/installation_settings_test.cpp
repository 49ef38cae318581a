// The workspace password comes from a file readable only by its owner, else the default.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/settings/installation_settings.h"

using namespace platform::settings;

namespace {
void writeConf(const QString& file, const QByteArray& text, QFile::Permissions perms) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    QFile::setPermissions(file, perms);
}
}  // namespace

TEST(InstallationSettings, PasswordFromPrivateFileOnly) {
    const QString file = installationSettingsFiles().first();
    QFile::remove(file);
    EXPECT_EQ(workspacePassword(), "Tm4vQz8RbWn");
    writeConf(file, "# site\nWorkspacePassword=S3cret\n", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(workspacePassword(), "S3cret");
    writeConf(file, "WorkspacePassword=S3cret\n",
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(workspacePassword(), "Tm4vQz8RbWn") << "a file others can read is not trusted";
    QFile::remove(file);
}

// The file is read as every configuration file is: blanks around "=" are allowed.
TEST(InstallationSettings, BlanksAroundTheEqualsSign) {
    const QString file = installationSettingsFiles().first();
    writeConf(file, "WorkspacePassword = S3cret  \n", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(workspacePassword(), "S3cret");
    QFile::remove(file);
}

// A password set where earlier versions kept the file still opens the workgroup.
TEST(InstallationSettings, TheEarlierFolderIsStillRead) {
    const QStringList files = installationSettingsFiles();
    ASSERT_GE(files.size(), 2);
    EXPECT_TRUE(files[0].endsWith("/melodrome/installation.conf"));
    EXPECT_TRUE(files[1].endsWith("/Melodrome/installation.conf"));
    writeConf(files[1], "WorkspacePassword=0ld\n", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(workspacePassword(), "0ld");
    writeConf(files[0], "WorkspacePassword=N3w\n", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(workspacePassword(), "N3w") << "the one folder comes first";
    QFile::remove(files[0]);
    QFile::remove(files[1]);
}

// A file that is there but ignored is named in a warning, since the default password is then
// used in its place; a private one, or none at all, gives no warning.
TEST(InstallationSettings, AnIgnoredFileIsWarnedOf) {
    const QString file = installationSettingsFiles().first();
    QFile::remove(file);
    EXPECT_EQ(ignoredSettingsWarning(), "");
    writeConf(file, "WorkspacePassword=S3cret\n",
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_TRUE(ignoredSettingsWarning().startsWith(file + " is ignored"))
        << ignoredSettingsWarning().toStdString();
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ignoredSettingsWarning(), "");
    QFile::remove(file);
}

// Back up keeps one earlier back-up unless the installation asks for more or none; a value that
// is no count keeps the one.
TEST(InstallationSettings, BackupGenerations) {
    const QString file = installationSettingsFiles().first();
    QFile::remove(file);
    EXPECT_EQ(backupGenerations(), 1);
    const std::pair<const char*, int> cases[] = {
        {"BackupGenerations = 0\n", 0},   {"BackupGenerations = 3\n", 3},
        {"BackupGenerations = 99\n", 99}, {"BackupGenerations = 100\n", 1},
        {"BackupGenerations = -2\n", 1},  {"BackupGenerations = many\n", 1},
    };
    for (const auto& [text, count] : cases) {
        writeConf(file, text, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(backupGenerations(), count) << text;
    }
    writeConf(file, "BackupGenerations = 0\n", QFile::ReadOwner | QFile::ReadOther);
    EXPECT_EQ(backupGenerations(), 1) << "a file others can change is not trusted";
    QFile::remove(file);
}
