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
    const auto window = utilities::Main();
    return window ? QApplication::exec() : 0;
}
