/*
 * Derives the program's Windows-form paths from the Linux link to the running executable. The
 * per-user Windows folder is created each time it is asked for.
 */
#include "platform/files/app_path.h"

#include <QDir>
#include <QFileInfo>

#include "platform/files/paths.h"
#include "platform/settings/user_folders.h"

namespace platform::files {

namespace {

QString executableHostPath() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

}  // namespace

QString AppPath() {
    QString path = toWindowsPath(QFileInfo(executableHostPath()).absolutePath());
    // Keeps a three-character root such as "C:\" whole, but drops the backslash from longer paths.
    if (path.endsWith(u'\\') && path.size() > 3) {
        path.chop(1);
    }
    return path;
}

QString moduleFileName() {
    return toWindowsPath(executableHostPath());
}

QString windowsDirectory() {
    const QString folder = settings::userDataFolder() + QStringLiteral("/melodrome/windows");
    // A failed mkpath is ignored; the path is returned either way.
    QDir().mkpath(folder);
    return toWindowsPath(folder);
}

}  // namespace platform::files
