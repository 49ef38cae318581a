#include <QApplication>

#include "platform/runtime/version_option.h"
#include "utilities/shell/frm_rc_dbase.h"
#include "utilities/shell/startup.h"

int main(int argc, char** argv) {
    if (platform::printVersionIfAsked(argc, argv, "Utilities") ||
        platform::printHelpIfAsked(
            argc, argv, "Utilities",
            "Melodrome Utilities: back up, restore, repair and compact the database of the\n"
            "Melodrome music catalogue, or connect to another database file, from one window.\n"
            "The database and the workgroup file are the ones remembered in\n"
            "~/.config/Melodrome/KORVA_Ltd.ini; the program asks for them when they are not "
            "there.\n"
            "melodrome-db does the same from the command line. See man Utilities.\n")) {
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
