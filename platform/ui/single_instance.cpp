#include "platform/ui/single_instance.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace platform::ui {

namespace {
QString lockFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        dir = QDir::tempPath() + QStringLiteral("/melodrome-%1").arg(::getuid());
    }
    QDir().mkpath(dir);
    return dir;
}
// Held until the application object goes; QLockFile notices a lock left by a dead process.
std::unique_ptr<QLockFile>& held() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

void releaseInstanceLock() {
    held().reset();
}
}  // namespace

bool claimSingleInstance(const QString& programName) {
    if (held()) {
        return true;
    }
    auto lock = std::make_unique<QLockFile>(lockFolder() + QLatin1Char('/') + programName +
                                            QStringLiteral(".instance.lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        return false;
    }
    held() = std::move(lock);
    // Released with the application object, while the lock folder surely still exists.
    qAddPostRoutine(releaseInstanceLock);
    return true;
}

}  // namespace platform::ui
