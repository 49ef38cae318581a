#include <QApplication>

#include "platform/runtime/version_option.h"
#include "utilities/shell/frm_rc_dbase.h"
#include "utilities/shell/startup.h"

int main(int argc, char** argv) {
    if (platform::printVersionIfAsked(argc, argv, "Utilities")) {
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Utilities"));
    QApplication::setApplicationVersion(QString::fromLatin1(platform::versionText()));
    // Desktops match the window to its menu entry and icon by this name.
    QApplication::setDesktopFileName(QStringLiteral("org.melodrome.Utilities"));
    const auto window = utilities::Main();
    return window ? QApplication::exec() : 0;
}
