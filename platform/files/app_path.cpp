#include "platform/files/app_path.h"

#include <QDir>
#include <QFileInfo>

#include "platform/files/paths.h"

namespace platform::files {

namespace {

QString executableHostPath() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

}  // namespace

QString AppPath() {
    QString path = toWindowsPath(QFileInfo(executableHostPath()).absolutePath());
    if (path.endsWith(u'\\') && path.size() > 3) {
        path.chop(1);
    }
    return path;
}

QString moduleFileName() {
    return toWindowsPath(executableHostPath());
}

QString windowsDirectory() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty()) {
        data = QDir::homePath() + QStringLiteral("/.local/share");
    }
    const QString folder = data + QStringLiteral("/melodrome/windows");
    QDir().mkpath(folder);
    return toWindowsPath(folder);
}

}  // namespace platform::files
