/*
 * Defines the import command. It opens FILE with blnOpenDB, imports each line of INPUT into TABLE
 * with blnImportFile, and prints the counts left in gImportTally. A console host stays installed
 * for the whole run, so message boxes raised by the shared code go to standard error. The open
 * database is taken from gdbCurrent after a successful blnOpenDB.
 */
#include <unistd.h>

#include "platform/ui/console_ui_host.h"
#include "tools/melodrome-db/command_list.h"
#include "utilities/library/data/library_state.h"
#include "utilities/library/data/open_db.h"
#include "utilities/library/import/import_errors_table.h"
#include "utilities/library/import/import_file.h"
#include "utilities/library/import/import_lines.h"

namespace melodrome_db {

namespace {

// On a terminal, a line that counts up while a long file goes in.
void showProgressOnTerminal() {
    // When standard error is not a terminal, no callback is set here, and no count is drawn.
    if (isatty(STDERR_FILENO) == 0) {
        return;
    }
    utilities::gImportProgress = [](std::int32_t line) {
        // Only every 100000th line is shown. The \r returns the cursor, so each count overwrites
        // the previous one: 100000, then 200000, on a single line.
        if (line % 100000 == 0) {
            fprintf(stderr, "\r%d lines read", line);
            fflush(stderr);
        }
    };
}

}  // namespace

Command importCommand() {
    Command c;
    c.name = QStringLiteral("import");
    c.synopsis = QStringLiteral("FILE TABLE INPUT [--delimiters CHARS]");
    c.help = QStringLiteral(
        "Adds each line of the text file INPUT as a record of TABLE in the database FILE; every\n"
        "character of CHARS (default \",\") separates fields. Lines that cannot be added are\n"
        "logged to the table \"KORVA Import Errors\" with the reason. Each line is a transaction.");
    c.valueOptions = {QStringLiteral("--delimiters")};
    c.minPositional = c.maxPositional = 3;
    c.run = [](const Arguments& a) {
        platform::ui::ConsoleUiHost console;  // boxes to standard error, Retry answered Cancel
        // installed is declared right after console and lives until the lambda returns, so it
        // covers every early return below.
        platform::ui::ScopedHost installed(console);
        const QString file = enginePath(a.positional[0]);
        const QString table = a.positional[1];
        const QString input = enginePath(a.positional[2]);
        const QString delimiters =
            a.values.value(QStringLiteral("--delimiters"), QStringLiteral(","));
        // A refused open exits with status 1, and this code prints no line for it.
        if (!platform::isTrue(utilities::blnOpenDB(file, 0, 0, 0))) {
            return kRefused;
        }
        platform::dao::Database db = utilities::gdbCurrent;
        showProgressOnTerminal();
        const bool ran = platform::isTrue(utilities::blnImportFile(db, input, table, delimiters));
        // When a progress callback is set, the \r line is ended here so that the next output
        // starts on a fresh line.
        if (utilities::gImportProgress) {
            fprintf(stderr, "\n");
        }
        if (!ran) {
            // On a failed import the database is still closed before the refusal line.
            db.Close();
            printError(QStringLiteral("melodrome-db: the import into %1 could not run").arg(table));
            return kRefused;
        }
        // The tally is read into a local copy before the database is closed.
        const utilities::ImportTally tally = utilities::gImportTally;
        db.Close();
        printOut(QStringLiteral("%1 lines added to %2, %3 logged to \"%4\"")
                     .arg(QString::number(tally.added), table, QString::number(tally.logged),
                          utilities::kImportErrorsTable));
        return kDone;
    };
    return c;
}

}  // namespace melodrome_db
