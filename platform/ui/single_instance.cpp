#include "platform/ui/single_instance.h"

#include <unistd.h>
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
}  // namespace

bool claimSingleInstance(const QString& programName) {
    // Held until the process ends; QLockFile notices a lock left by a dead process.
    static std::unique_ptr<QLockFile> held;
    if (held) {
        return true;
    }
    auto lock = std::make_unique<QLockFile>(lockFolder() + QLatin1Char('/') + programName +
                                            QStringLiteral(".instance.lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        return false;
    }
    held = std::move(lock);
    return true;
}

}  // namespace platform::ui
