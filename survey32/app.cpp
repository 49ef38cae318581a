#include "survey32/app.h"

#include <QApplication>

#include "platform/runtime/version_option.h"
#include "platform/ui/application_start.h"
#include "platform/ui/qt_ui_host.h"
#include "survey32/questionnaire/frm_questionnaire.h"

namespace survey32 {

int run(int argc, char** argv) {
    const auto app = platform::ui::startApplication(argc, argv, "survey32");
    QApplication::setApplicationName(QStringLiteral("survey32"));
    QApplication::setApplicationVersion(QString::fromLatin1(platform::versionText()));
    // Desktops match the window to its menu entry and icon by this name.
    QApplication::setDesktopFileName(QStringLiteral("org.melodrome.Questionnaire"));
    platform::ui::QtUiHost host;
    platform::ui::setHost(&host);
    frmQuestionnaire window;
    window.show();
    return QApplication::exec();
}

}  // namespace survey32
