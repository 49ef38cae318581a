/*
 * Defines the migrate command, which converts JET_FILE into a new database with
 * jet::migrateJetFile and streams its progress and every item that could not be carried. The
 * target is derived from the source name, given as a file made absolute, or given as a server
 * location kept as typed. onServer records which case applies and later decides whether a BackupDB
 * folder is made. While a progress line is shown, each not-carried line is printed through it, so
 * the two outputs do not mix on the terminal.
 */
#include <QFileInfo>
#include <memory>

#include "platform/dao/jet_file/jet_migration.h"
#include "platform/dao/location.h"
#include "tools/melodrome-db/command_list.h"
#include "tools/melodrome-db/progress_line.h"
#include "utilities/maintenance/backup_folder.h"

namespace melodrome_db {

namespace {

namespace jet = platform::dao::jet;

// Builds the location of one not-carried item, leaving out a row of 0 or less and an empty column.
// Table Tracks, row 12, column Length gives "table Tracks, row 12, column Length"; an item of the
// whole table gives "table Tracks".
QString where(const jet::NotCarried& n) {
    QString at = QStringLiteral("table %1").arg(n.table);
    if (n.row > 0) at += QStringLiteral(", row %1").arg(n.row);
    if (!n.column.isEmpty()) at += QStringLiteral(", column %1").arg(n.column);
    return at;
}

}  // namespace

Command migrateCommand() {
    Command c;
    c.name = QStringLiteral("migrate");
    c.synopsis = QStringLiteral("JET_FILE [NEW]");
    c.help = QStringLiteral(
        "Converts the Jet 3 or Jet 4 database JET_FILE (Access 97 to 2003) into NEW, a new\n"
        "database of this engine with the same tables, fields, keys and rows; without NEW,\n"
        "into \"<name> converted.mdb\" beside JET_FILE, as Utilities does. NEW is a file or a\n"
        "catalogue on a PostgreSQL server (postgresql://[user@]host[:port]/dbname or\n"
        "service=NAME; a server database must hold no catalogue, and is made when it is not\n"
        "there). JET_FILE is\n"
        "only read. An existing NEW is never overwritten; an interrupted conversion leaves no\n"
        "NEW (on a server, its one transaction is rolled back). Everything that could not be\n"
        "carried is listed with its table, row and column, and counted by kind (values,\n"
        "indexes, relationships). The back-up folder BackupDB is made beside a NEW file unless\n"
        "it is there; a server keeps no such folder, so none is made for one. A database\n"
        "password or an encrypted file is refused.");
    c.minPositional = 1;
    c.maxPositional = 2;
    c.run = [](const Arguments& a) {
        // The source is made absolute first, so convertedFileName works from an absolute path even
        // when JET_FILE was given as a relative one.
        const QString source = QFileInfo(a.positional[0]).absoluteFilePath();
        bool onServer = false;
        QString target;
        // Without NEW the target is always a derived file, so onServer stays false.
        if (a.positional.size() < 2) {
            target = jet::convertedFileName(source);
        } else {
            onServer = platform::dao::databaseLocation(a.positional[1]).isServer();
            target = onServer ? a.positional[1] : QFileInfo(a.positional[1]).absoluteFilePath();
        }
        const auto progress = progressOnTerminal();
        jet::MigrationCallbacks callbacks;
        callbacks.progress = [&](const QString& table, qint64 rows) {
            if (progress)
                progress->setText(QStringLiteral("%1: %2 rows").arg(table, QString::number(rows)));
        };
        // Each not-carried item becomes one output line. With a progress line showing, it is
        // printed through interrupt; otherwise it is printed directly.
        callbacks.notCarried = [&](const jet::NotCarried& n) {
            const QString line = QStringLiteral("not carried: %1: %2").arg(where(n), n.reason);
            if (progress) {
                progress->interrupt([&] { printOut(line); });
            } else {
                printOut(line);
            }
        };
        // An error thrown by the migration skips the summary and the back-up folder and reaches
        // guarded as a refusal.
        const jet::MigrationReport report = jet::migrateJetFile(source, target, callbacks);
        if (progress) progress->stop();
        // The summary names NEW as typed when it was given, otherwise the derived target path.
        printOut(QStringLiteral("%1 converted into %2: %3 tables, %4 rows; not carried: %5")
                     .arg(jet::formatName(report.format),
                          a.positional.size() > 1 ? a.positional[1] : target,
                          QString::number(report.tables), QString::number(report.rows),
                          jet::notCarriedSummary(report)));
        // The converted file is done; without this folder only its first back-up would fail.
        if (!onServer && !utilities::makeBackupFolder(QFileInfo(target).absolutePath())) {
            // A folder that cannot be made only prints this line; the command still returns kDone,
            // since the conversion itself has finished.
            printError(QStringLiteral("melodrome-db: cannot create the folder %1/BackupDB")
                           .arg(QFileInfo(target).absolutePath()));
        }
        return kDone;
    };
    return c;
}

}  // namespace melodrome_db
