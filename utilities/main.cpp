#include <QApplication>

#include "utilities/shell/frm_rc_dbase.h"
#include "utilities/shell/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Utilities"));
    const auto window = utilities::Main();
    return window ? QApplication::exec() : 0;
}
