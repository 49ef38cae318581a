/*
 * Looks up installation keys across a fixed list of files. installationSetting walks
 * installationSettingsFiles in order, reads a key only from a file that passes privateToOwner, and
 * takes the first non-empty value. The password, back-up count and back-up folder each read one
 * key this way and apply their own default. ignoredSettingsWarning repeats the permission check to
 * name the files that were skipped.
 */
#include "platform/settings/installation_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "platform/settings/config_file.h"
#include "platform/settings/user_folders.h"

namespace platform::settings {

namespace {

// Only a file of this user that no one else can read or change is trusted.
bool privateToOwner(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // The file must be a regular file once stat has followed any link, owned by the current user,
    // and without group or other permission bits: mode 600 or 400 passes, 640 fails.
    return S_ISREG(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

QString readKey(const QString& path, const QString& key) {
    if (!privateToOwner(path))
        return {};
    return ConfigFile::read(path).value(key);
}

}  // namespace

QStringList installationSettingsFiles() {
    QStringList files;
    files << ConfigFile::pathOf(QStringLiteral("installation.conf"));
    // Earlier versions kept it in a folder of its own; a password set there must keep working.
    files << QFileInfo(ConfigFile::folder()).path() +
                 QStringLiteral("/Melodrome/installation.conf");
    // Without an application object the executable's folder is unknown, so only two files are
    // looked at.
    if (QCoreApplication::instance() != nullptr) {
        files << QCoreApplication::applicationDirPath() + QStringLiteral("/melodrome.conf");
    }
    return files;
}

QString installationSetting(const QString& key) {
    for (const QString& path : installationSettingsFiles()) {
        const QString value = readKey(path, key);
        // An empty value, as in "Key =", counts as unset, and the next file is tried.
        if (!value.isEmpty())
            return value;
    }
    return {};
}

QString workspacePassword() {
    const QString value = installationSetting(QStringLiteral("WorkspacePassword"));
    return value.isEmpty() ? QString::fromLatin1(kDefaultWorkspacePassword) : value;
}

int backupGenerations() {
    constexpr int kDefault = 1;
    constexpr int kMost = 99;
    bool number = false;
    const int value =
        installationSetting(QStringLiteral("BackupGenerations")).trimmed().toInt(&number);
    // A value that is not a number or falls outside 0 to 99 gives 1: "150" gives 1, while "0"
    // keeps 0.
    return number && value >= 0 && value <= kMost ? value : kDefault;
}

QString backupFolder() {
    const QString value = installationSetting(QStringLiteral("BackupFolder")).trimmed();
    return value.isEmpty() ? documentsFolder() : value;
}

QString ignoredSettingsWarning() {
    if (workspacePassword() != QLatin1String(kDefaultWorkspacePassword))
        return {};
    QStringList ignored;
    for (const QString& path : installationSettingsFiles()) {
        if (QFile::exists(path) && !privateToOwner(path))
            ignored << path;
    }
    if (ignored.isEmpty())
        return {};
    return QStringLiteral(
               "%1 is ignored because other users may read or change it, so the built-in "
               "default workspace password is used. Make it readable by its owner only "
               "(chmod 600).")
        .arg(ignored.join(QStringLiteral(", ")));
}

QString warnOfIgnoredSettings() {
    const QString warning = ignoredSettingsWarning();
    if (!warning.isEmpty()) {
        QTextStream(stderr) << warning << Qt::endl;
    }
    return warning;
}

}  // namespace platform::settings
