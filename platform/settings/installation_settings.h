#pragma once
// Settings of the installation rather than of the user, read at start-up: a configuration file
// beside the installed programs or in the user's configuration folder. A file that others than
// its owner may read is ignored, so the secrets it holds stay private.
#include <QString>

namespace platform::settings {

inline constexpr const char* kDefaultWorkspacePassword = "Tm4vQz8RbWn";

// The password of the secured workspace: "WorkspacePassword = ..." of the first usable file
// among installation.conf in the configuration folder (config_file.h), the same file in the
// folder earlier versions used, and melodrome.conf beside the executable; the default otherwise.
QString workspacePassword();

// How many earlier back-ups Back up keeps beside the newest (Z_Vorn.1.BAK ...):
// "BackupGenerations = N" of the files below, 0 to 99; 1 when unset or unreadable.
int backupGenerations();

// The folder under which the back-ups of catalogues on a server go (each into its BackupDB
// folder): "BackupFolder = ..." of the files below; the user's documents folder when unset.
QString backupFolder();

// KEY= of the first usable file that sets it (the files below, in order); empty when none does.
QString installationSetting(const QString& key);

// The files looked at, in order.
QStringList installationSettingsFiles();

// What to tell the user when workspacePassword() falls back to the default although an
// installation file is there, ignored because others may read or change it; empty otherwise.
QString ignoredSettingsWarning();
// Says ignoredSettingsWarning() on standard error, where there is one, and returns it: every
// program that works with the database says it at its start, so nobody works on unawares.
QString warnOfIgnoredSettings();

}  // namespace platform::settings
