/*
 * Keeps named settings in one INI file per application name under storeFolder, which
 * setStoreFolder can redirect. Each section and key becomes a single escaped level of the file's
 * tree. GetSetting reads a value with a default, and SaveSetting writes and flushes it at once.
 */
#include "platform/settings/settings_store.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "platform/runtime/error.h"

namespace platform::settings {

namespace {

QString& folderOverride() {
    static QString folder;
    return folder;
}

// Section and key are single levels of the tree: a "/" or "\" in them must not open a group.
QString level(QString name) {
    // Example: the key "Recent/Files" is stored as "Recent%2FFiles".
    name.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    name.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return name;
}

QString fileOf(const QString& appName) {
    return storeFolder() + QLatin1Char('/') + level(appName) + QStringLiteral(".ini");
}

QString pathOf(const QString& section, const QString& key) {
    return level(section) + QLatin1Char('/') + level(key);
}

}  // namespace

void setStoreFolder(const QString& folder) {
    folderOverride() = folder;
}

QString storeFolder() {
    if (!folderOverride().isEmpty()) {
        return folderOverride();
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Melodrome");
}

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& deflt) {
    QSettings store(fileOf(appName), QSettings::IniFormat);
    // A missing file is no error: the key is then absent and the default is returned.
    if (store.status() == QSettings::FormatError) {
        raiseError(err::PathFileAccessError, {}, QStringLiteral("GetSetting"));
    }
    const QVariant value = store.value(pathOf(section, key));
    return value.isValid() ? value.toString() : deflt;
}

bool settingExists(const QString& appName, const QString& section, const QString& key) {
    QSettings store(fileOf(appName), QSettings::IniFormat);
    return store.contains(pathOf(section, key));
}

void SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value) {
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty()) {
        raiseError(err::InvalidProcedureCall, {}, QStringLiteral("SaveSetting"));
    }
    // The folder is created first so that the INI file can be written into it.
    QDir().mkpath(storeFolder());
    QSettings store(fileOf(appName), QSettings::IniFormat);
    store.setValue(pathOf(section, key), value);
    // sync writes now, so a write failure shows in status() and is raised here rather than lost.
    store.sync();
    if (store.status() != QSettings::NoError) {
        raiseError(err::PathFileAccessError, {}, QStringLiteral("SaveSetting"));
    }
}

}  // namespace platform::settings
