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

QString workspacePassword() {
    for (const QString& path : installationSettingsFiles()) {
        const QString value = readKey(path, QStringLiteral("WorkspacePassword"));
        if (!value.isEmpty())
            return value;
    }
    return QString::fromLatin1(kDefaultWorkspacePassword);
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

}  // namespace platform::settings
