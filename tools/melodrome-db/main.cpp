// melodrome-db: the command-line companion for the people who look after the database files.
#include <QCoreApplication>

#include "platform/runtime/version_option.h"
#include "tools/melodrome-db/cli.h"

int main(int argc, char** argv) {
    if (platform::printVersionIfAsked(argc, argv, "melodrome-db")) {
        return 0;
    }
    QCoreApplication app(argc, argv);
    return melodrome_db::runCommandLine(QCoreApplication::arguments().mid(1));
}
