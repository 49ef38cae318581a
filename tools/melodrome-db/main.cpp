// melodrome-db: the command-line companion for the people who look after the database files.
#include <QCoreApplication>

#include "tools/melodrome-db/cli.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return melodrome_db::runCommandLine(QCoreApplication::arguments().mid(1));
}
