#include "platform/settings/installation_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

namespace platform::settings {

namespace {

// Only a file of this user that no one else can read or change is trusted.
bool privateToOwner(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISREG(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

QString readKey(const QString& path, const QString& key) {
    QFile file(path);
    if (!privateToOwner(path) || !file.open(QIODevice::ReadOnly))
        return {};
    const QString prefix = key + QLatin1Char('=');
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

}  // namespace

QStringList installationSettingsFiles() {
    QStringList files;
    files << QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                 QStringLiteral("/Melodrome/installation.conf");
    if (QCoreApplication::instance() != nullptr) {
        files << QCoreApplication::applicationDirPath() + QStringLiteral("/melodrome.conf");
    }
    return files;
}

QString installationSetting(const QString& key) {
    for (const QString& path : installationSettingsFiles()) {
        const QString value = readKey(path, key);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

QString workspacePassword() {
    const QString value = installationSetting(QStringLiteral("WorkspacePassword"));
    return value.isEmpty() ? QString::fromLatin1(kDefaultWorkspacePassword) : value;
}

}  // namespace platform::settings
