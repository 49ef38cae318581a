#pragma once
// Runs a benchmark in a temporary home with no printer, so the PDF printer writes into it and
// nothing of the user's settings, documents or printers is touched. Call before QApplication.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace bench_support {

// The home's path; it is removed at exit, after the program's own locks inside it are gone.
inline QString enterTemporaryHome() {
    static QString path;
    QTemporaryDir home;
    home.setAutoRemove(false);
    path = home.path();
    std::atexit([] { QDir(path).removeRecursively(); });
    for (const char* sub : {"config", "runtime", "Documents"}) {
        QDir(path).mkpath(QString::fromLatin1(sub));
    }
    QFile::setPermissions(path + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ::setenv("HOME", path.toLocal8Bit().constData(), 1);
    ::setenv("XDG_CONFIG_HOME", (path + "/config").toLocal8Bit().constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", (path + "/runtime").toLocal8Bit().constData(), 1);
    ::setenv("CUPS_SERVER", (path + "/runtime/no-cups.sock").toLocal8Bit().constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return path;
}

}  // namespace bench_support
