/*
 * Starts the Utilities window. Command-line requests are answered first; then the Qt application
 * is set up with its name, version and desktop file name, and the main window's event loop runs.
 */
#include <QApplication>

#include "platform/runtime/version_option.h"
#include "platform/ui/application_start.h"
#include "platform/ui/window_command_line.h"
#include "utilities/shell/frm_rc_dbase.h"
#include "utilities/shell/startup.h"

int main(int argc, char** argv) {
    // When the command line is answered here, the program exits with that status and no window is
    // opened.
    if (const auto status = platform::ui::answerWindowCommandLine(
            argc, argv, "Utilities",
            "Melodrome Utilities: back up, restore, repair and compact the database of the\n"
            "Melodrome music catalogue, or connect to another database file, from one window.\n"
            "The database and the workgroup file are the ones remembered in\n"
            "~/.config/Melodrome/KORVA_Ltd.ini; the program asks for them when they are not "
            "there.\n"
            "melodrome-db does the same from the command line. See man Utilities.\n")) {
        return *status;
    }
    const auto app = platform::ui::startApplication(argc, argv, "Utilities");
    QApplication::setApplicationName(QStringLiteral("Utilities"));
    QApplication::setApplicationVersion(QString::fromLatin1(platform::versionText()));
    // Desktops match the window to its menu entry and icon by this name.
    QApplication::setDesktopFileName(QStringLiteral("org.melodrome.Utilities"));
    const auto window = utilities::Main();
    // Without a window there is no event loop and the exit status is 0.
    return window ? QApplication::exec() : 0;
}
