#pragma once
// The program's view of the per-user settings store: one application key for the whole program
// and read-with-default wrappers that write the default back on first use.
#include <QString>
#include <optional>

#include "platform/runtime/boolean.h"

namespace utilities {

// Application key of the settings store; set once at start-up.
extern QString gstrAppName;

// Without a name the key is the executable's name.
platform::Boolean bSetAppName(const std::optional<QString>& name = std::nullopt);
platform::Boolean bSaveSetting(const QString& section, const QString& key, const QString& value);
platform::Boolean bSaveSettingBool(const QString& section, const QString& key,
                                   platform::Boolean value);
QString varGetSetting(const QString& section, const QString& key, const QString& deflt);
platform::Boolean blnGetSettingBool(const QString& section, const QString& key,
                                    platform::Boolean deflt);
QString strWindowsDir();

}  // namespace utilities
