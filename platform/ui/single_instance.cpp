#include "platform/ui/single_instance.h"

#include <unistd.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>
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

std::unique_ptr<QLocalServer>& listener() {
    static std::unique_ptr<QLocalServer> server;
    return server;
}

void releaseInstanceLock() {
    listener().reset();
    held().reset();
}

QString socketPath(const QString& programName) {
    return lockFolder() + QLatin1Char('/') + programName + QStringLiteral(".instance.sock");
}

// The window the user is working in: an open modal dialog, else the first window shown.
QWidget* frontWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) {
            return w;
        }
    }
    return nullptr;
}

void bringToFront() {
    QWidget* window = frontWindow();
    if (window == nullptr) {
        return;
    }
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

// Every connection is a second start asking for the window; nothing is read from it.
void listenForSecondStarts(const QString& programName) {
    const QString path = socketPath(programName);
    // Holding the lock, any socket left at this path is a dead copy's.
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        return;  // the program runs on; a second start then only ends
    }
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [s = server.get()] {
        while (QLocalSocket* peer = s->nextPendingConnection()) {
            peer->deleteLater();
            bringToFront();
        }
    });
    listener() = std::move(server);
}

void askRunningCopyToShow(const QString& programName) {
    QLocalSocket socket;
    socket.connectToServer(socketPath(programName));
    socket.waitForConnected(1000);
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
        askRunningCopyToShow(programName);
        return false;
    }
    held() = std::move(lock);
    listenForSecondStarts(programName);
    // Released with the application object, while the lock folder surely still exists.
    qAddPostRoutine(releaseInstanceLock);
    return true;
}

}  // namespace platform::ui
