#include "utilities/settings/settings_wrappers.h"

#include "platform/files/app_path.h"
#include "platform/runtime/app.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/error.h"
#include "platform/runtime/trim.h"
#include "platform/settings/settings_store.h"

namespace utilities {

using platform::Boolean;
using platform::vbFalse;
using platform::vbTrue;
namespace store = platform::settings;

QString gstrAppName;

namespace {

QString boolText(Boolean value) {
    return platform::isTrue(value) ? "True" : "False";
}

// The store holds words; anything that reads as a truth value counts, as the platform's
// conversion takes it.
std::optional<Boolean> readBoolean(const QString& text) {
    try {
        return platform::CBool(platform::Variant(text));
    } catch (const platform::RuntimeError&) {
        return std::nullopt;
    }
}

// Steps 2 and 3 of the read: a value equal to the default (ignoring case and outer blanks) is
// replaced by the default's own text, which on first use writes the default into the store.
void writeBackDefault(const QString& section, const QString& key, const QString& value,
                      const QString& deflt) {
    if (platform::Trim(value).toUpper() == platform::Trim(deflt).toUpper()) {
        store::SaveSetting(gstrAppName, section, key, deflt);
    }
}

}  // namespace

Boolean bSetAppName(const std::optional<QString>& name) {
    gstrAppName = name ? platform::Trim(*name) : platform::exeName();
    return vbTrue;
}

Boolean bSaveSetting(const QString& section, const QString& key, const QString& value) {
    store::SaveSetting(gstrAppName, section, key, value);
    return vbTrue;
}

Boolean bSaveSettingBool(const QString& section, const QString& key, Boolean value) {
    return bSaveSetting(section, key, boolText(value));
}

QString varGetSetting(const QString& section, const QString& key, const QString& deflt) {
    const QString value = store::GetSetting(gstrAppName, section, key, deflt);
    writeBackDefault(section, key, value, deflt);
    return value;
}

Boolean blnGetSettingBool(const QString& section, const QString& key, Boolean deflt) {
    const QString defaultText = boolText(deflt);
    const QString value = varGetSetting(section, key, defaultText);
    if (const auto b = readBoolean(value)) {
        return *b;
    }
    store::SaveSetting(gstrAppName, section, key, defaultText);
    return deflt;
}

QString strWindowsDir() {
    // The platform call fills a 255-character buffer; a longer folder would come back as
    // garbage there, so the whole path is returned instead.
    return platform::files::windowsDirectory();
}

}  // namespace utilities
