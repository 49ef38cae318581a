/*
 * Defines the copy command. It opens SOURCE through a DBEngine workspace and creates DEST as a
 * pending database from the store that matches its location. It then copies the catalogue and
 * commits only after the copy returns. Progress goes to a terminal line when progressOnTerminal
 * gives one, and the per-table counts are printed only after the commit and the close. Any error
 * thrown along the way skips the commit and reaches guarded as a refusal.
 */
#include "platform/dao/catalogue_copy.h"
#include "platform/dao/database.h"
#include "platform/dao/db_engine.h"
#include "platform/dao/store/pending_catalogue.h"
#include "platform/dao/store/store.h"
#include "tools/melodrome-db/command_list.h"
#include "tools/melodrome-db/progress_line.h"

namespace melodrome_db {

namespace dao = platform::dao;

Command copyCommand() {
    Command c;
    c.name = QStringLiteral("copy");
    c.synopsis = QStringLiteral("SOURCE DEST");
    c.help = QStringLiteral(
        "Copies the catalogue SOURCE into DEST, a new one: every table with its fields, key,\n"
        "unique fields and indexes, every row and value, and the stored queries. Each of them\n"
        "is a database file or a catalogue on a PostgreSQL server (postgresql://[user@]host\n"
        "[:port]/dbname or service=NAME), so a catalogue moves from a file to a server and\n"
        "back. SOURCE is only read, as it stood at one moment: others may keep working on it.\n"
        "DEST must hold no catalogue: an existing file is refused, and so is a server database\n"
        "that holds one; a server database that is not there is made, as create makes it (a\n"
        "made database stays, empty, when the copy fails). Each table's\n"
        "rows and indexes are counted in DEST and must match SOURCE. When anything fails or a\n"
        "count differs, nothing is left at DEST: a new file is removed, and on a server the\n"
        "copy's one transaction is rolled back, leaving the database as it was.");
    c.minPositional = c.maxPositional = 2;
    c.run = [](const Arguments& a) {
        // Both paths are converted before anything is opened: a server location passes through
        // unchanged, and a file becomes the engine's absolute form.
        const QString source = enginePath(a.positional[0]);
        const QString target = enginePath(a.positional[1]);
        dao::DBEngine engine;
        dao::Database from = engine.Workspaces(0).OpenDatabase(source, false, true);
        // The store is picked by the target path, so a file and a server location each get their
        // own kind of pending database.
        const auto pending = dao::storeFor(target).createPending(target);
        const auto progress = progressOnTerminal();
        const dao::CopySummary summary = dao::copyCatalogue(
            *from.impl(), *pending->database(), [&](const QString& table, qint64 rows) {
                // The callback runs with a table name and its running row count. progress is
                // checked on each call because it is empty when no terminal line was made.
                if (progress)
                    progress->setText(
                        QStringLiteral("%1: %2 rows").arg(table, QString::number(rows)));
            });
        // commit follows copyCatalogue, so an exception from the copy never reaches it and the
        // pending target is never committed.
        pending->commit();
        from.Close();
        if (progress)
            progress->stop();
        for (const dao::CopiedTable& t : summary.tables) {
            printOut(QStringLiteral("copied: %1: %2 rows, %3 indexes")
                         .arg(t.name, QString::number(t.rows), QString::number(t.indexes)));
        }
        // The summary names the paths as typed, not their engine forms. For example: "a.mdb copied
        // into b.mdb: 3 tables, 4500 rows, 7 indexes, 2 queries; every count matches the source".
        printOut(QStringLiteral("%1 copied into %2: %3 tables, %4 rows, %5 indexes, %6 queries; "
                                "every count matches the source")
                     .arg(a.positional[0], a.positional[1], QString::number(summary.tables.size()),
                          QString::number(summary.rows()), QString::number(summary.indexes()),
                          QString::number(summary.queries)));
        return kDone;
    };
    return c;
}

}  // namespace melodrome_db
