/*
 * Returns the running program's base name. A name set by a test comes first. Otherwise it reads
 * the application's file path, or the /proc/self/exe link before any QCoreApplication exists.
 * completeBaseName then drops the folder and the last extension.
 */
#include "platform/runtime/app.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

namespace {
QString& exeNameOverride() {
    static QString name;
    return name;
}
}  // namespace

QString exeName() {
    if (!exeNameOverride().isEmpty()) {
        return exeNameOverride();
    }
    const QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                      : QFileInfo("/proc/self/exe").symLinkTarget();
    return QFileInfo(path).completeBaseName();
}

void setExeNameOverride(const QString& name) {
    exeNameOverride() = name;
}

}  // namespace platform
