#pragma once
// The per-user settings store: text values under application key / section / key. On Linux an
// INI file per application key in the user's configuration folder; the registry on Windows.
// A failure of the store raises RuntimeError to the caller.
#include <QString>

namespace platform::settings {

// GetSetting: the value, or deflt when the key does not exist. A key holding empty text
// reads as empty text.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& deflt = {});
// SaveSetting: stores the value, creating application key and section when missing.
void SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value);
bool settingExists(const QString& appName, const QString& section, const QString& key);

// The folder that holds the store; tests point it into a temporary folder before any use.
void setStoreFolder(const QString& folder);
QString storeFolder();

}  // namespace platform::settings
