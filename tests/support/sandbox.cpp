#include "tests/support/sandbox.h"

#include <QDir>
#include <QFile>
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

// Qt's offscreen platform. A run at 200 % (Qt's scale factor, or a 192-DPI screen) gets a
// screen of 2560 x 1600 pixels, the size of a real screen used at 200 %, instead of the
// platform's small default.
QString offscreenPlatform(const QString& root) {
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR") &&
        !qEnvironmentVariableIsSet("QT_FONT_DPI")) {
        return QStringLiteral("offscreen");
    }
    const QString config = root + QStringLiteral("/screen-200.json");
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(R"({"screens": [{"name": "Screen200", "x": 0, "y": 0,)"
                   R"( "width": 2560, "height": 1600}]})");
    }
    return QStringLiteral("offscreen:configfile=") + config;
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
    setEnv("QT_QPA_PLATFORM", offscreenPlatform(root));
    // No CUPS server: printing tests must never reach a real printer.
    setEnv("CUPS_SERVER", root + QStringLiteral("/runtime/no-cups.sock"));
    // No system paper setting: the machine's /etc/papersize must not decide a test's paper.
    ::unsetenv("PAPERSIZE");
    setEnv("PAPERCONF", root + QStringLiteral("/config/no-papersize"));
    platform::settings::setStoreFolder(root + QStringLiteral("/config/Melodrome"));
}

QString sandboxRoot() {
    return rootPath();
}

}  // namespace testing_support
