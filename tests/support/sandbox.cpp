#include "tests/support/sandbox.h"

#include <QDir>
#include <cstdlib>

#include "platform/settings/settings_store.h"

namespace testing_support {

namespace {
QString& rootPath() {
    static QString root;
    return root;
}

void setEnv(const char* name, const QString& value) {
    ::setenv(name, value.toLocal8Bit().constData(), 1);
}
}  // namespace

void enterSandbox(const QString& root) {
    rootPath() = root;
    for (const char* sub : {"home", "config", "data", "cache", "runtime", "c"}) {
        QDir(root).mkpath(QString::fromLatin1(sub));
    }
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setEnv("MELODROME_TEST_ROOT", root);
    setEnv("HOME", root + QStringLiteral("/home"));
    setEnv("XDG_CONFIG_HOME", root + QStringLiteral("/config"));
    setEnv("XDG_DATA_HOME", root + QStringLiteral("/data"));
    setEnv("XDG_CACHE_HOME", root + QStringLiteral("/cache"));
    setEnv("XDG_RUNTIME_DIR", root + QStringLiteral("/runtime"));
    setEnv("MELODROME_DRIVES", QStringLiteral("C=%1/c;Z=/").arg(root));
    setEnv("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
    // No CUPS server: printing tests must never reach a real printer.
    setEnv("CUPS_SERVER", root + QStringLiteral("/runtime/no-cups.sock"));
    platform::settings::setStoreFolder(root + QStringLiteral("/config/Melodrome"));
}

QString sandboxRoot() {
    return rootPath();
}

}  // namespace testing_support
