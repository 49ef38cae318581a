#include <unistd.h>

#include <QFileInfo>
#include <memory>

#include "platform/dao/jet_file/jet_migration.h"
#include "tools/melodrome-db/command_list.h"
#include "tools/melodrome-db/progress_line.h"

namespace melodrome_db {

namespace {

QString where(const platform::dao::jet::NotCarried& n) {
    QString at = QStringLiteral("table %1").arg(n.table);
    if (n.row > 0) at += QStringLiteral(", row %1").arg(n.row);
    if (!n.column.isEmpty()) at += QStringLiteral(", column %1").arg(n.column);
    return at;
}

}  // namespace

Command migrateCommand() {
    Command c;
    c.name = QStringLiteral("migrate");
    c.synopsis = QStringLiteral("JET_FILE NEW_FILE");
    c.help = QStringLiteral(
        "Converts the Jet 3 or Jet 4 database JET_FILE (Access 97 to 2003) into NEW_FILE, a new\n"
        "database of this engine with the same tables, fields, keys and rows. JET_FILE is only\n"
        "read. An existing NEW_FILE is never overwritten; an interrupted conversion leaves no\n"
        "NEW_FILE. Every value that could not be carried is listed with its table, row and\n"
        "column. A database password or an encrypted file is refused.");
    c.minPositional = c.maxPositional = 2;
    c.run = [](const Arguments& a) {
        namespace jet = platform::dao::jet;
        const QString source = QFileInfo(a.positional[0]).absoluteFilePath();
        const QString target = QFileInfo(a.positional[1]).absoluteFilePath();
        std::unique_ptr<ProgressLine> progress;
        if (::isatty(STDERR_FILENO) == 1) {
            progress = std::make_unique<ProgressLine>(STDERR_FILENO);
            progress->start();
        }
        jet::MigrationCallbacks callbacks;
        callbacks.progress = [&](const QString& table, qint64 rows) {
            if (progress) progress->setText(QStringLiteral("%1: %2 rows").arg(table).arg(rows));
        };
        callbacks.notCarried = [&](const jet::NotCarried& n) {
            const QString line = QStringLiteral("not carried: %1: %2").arg(where(n), n.reason);
            if (progress) {
                progress->interrupt([&] { printOut(line); });
            } else {
                printOut(line);
            }
        };
        const jet::MigrationReport report = jet::migrateJetFile(source, target, callbacks);
        if (progress) progress->stop();
        printOut(QStringLiteral("%1 converted into %2: %3 tables, %4 rows, %5 values not carried")
                     .arg(jet::formatName(report.format), a.positional[1])
                     .arg(report.tables)
                     .arg(report.rows)
                     .arg(report.notCarried));
        return kDone;
    };
    return c;
}

}  // namespace melodrome_db
