/*
 * Builds the "sql" command. It opens FILE through an engine, then runs either the one STATEMENT
 * given or each non-blank line of standard input in turn. isQuery decides whether a statement
 * returns rows. runStatement then either executes the statement or prints its rows from a snapshot
 * recordset. In the line-by-line mode each statement runs under guarded, so a failing line raises
 * the status while the loop goes on to the next line.
 */
#include <QTextStream>

#include "platform/dao/db_engine.h"
#include "platform/dao/value_text.h"
#include "platform/settings/installation_settings.h"
#include "tools/melodrome-db/command_list.h"

namespace melodrome_db {

namespace {

// A statement counts as a query when it starts with SELECT (any case, after trimming) or when
// QueryDefs().indexOf finds its trimmed text. Anything else goes to Execute and prints nothing.
bool isQuery(platform::dao::Database& db, const QString& statement) {
    const QString s = statement.trimmed();
    return s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
           db.QueryDefs().indexOf(s) >= 0;
}

// Runs one statement: a query prints its rows, tab-separated, values as text.
void runStatement(platform::dao::Database& db, const QString& statement, bool header) {
    if (!isQuery(db, statement)) {
        db.Execute(statement);
        return;
    }
    auto rs = db.OpenRecordset(statement.trimmed(), platform::dao::dbOpenSnapshot);
    const auto& fields = rs.Fields();
    if (header) {
        QStringList names;
        for (const auto& f : fields) names << f.Name();
        printOut(names.join(QLatin1Char('\t')));
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (const auto& f : fields) {
            // Tabs and newlines inside a value become spaces, so each row stays on one line and
            // splits cleanly on tabs: a value "a\tb" prints as "a b".
            values << platform::dao::valueToText(f.Value(), f.Type())
                          .replace(QLatin1Char('\t'), QLatin1Char(' '))
                          .replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        printOut(values.join(QLatin1Char('\t')));
    }
    rs.Close();
}

}  // namespace

Command sqlCommand() {
    Command c;
    c.name = QStringLiteral("sql");
    c.synopsis = QStringLiteral("FILE [\"STATEMENT\"] [--header]");
    c.help = QStringLiteral(
        "Runs one Jet-style SQL statement on the database FILE. A query prints its rows, one a\n"
        "line, values as text separated by tabs (--header first prints the field names).\n"
        "Without STATEMENT, reads statements from standard input, one a line, until the input\n"
        "ends, keeping the database open (shared) all that time; a refused statement is reported\n"
        "and the next one runs, and the exit status is then 1.");
    c.flags = {QStringLiteral("--header")};
    c.minPositional = 1;
    c.maxPositional = 2;
    c.run = [](const Arguments& a) {
        platform::settings::warnOfIgnoredSettings();
        platform::dao::DBEngine engine;
        auto db = engine.Workspaces(0).OpenDatabase(enginePath(a.positional[0]));
        const bool header = a.has(QStringLiteral("--header"));
        // A single STATEMENT is not wrapped in guarded here, so a failure leaves run without
        // returning kDone.
        if (a.positional.size() == 2) {
            runStatement(db, a.positional[1], header);
            return kDone;
        }
        int status = kDone;
        QTextStream in(stdin);
        QString line;
        while (in.readLineInto(&line)) {
            if (line.trimmed().isEmpty())
                continue;
            // std::max keeps the worst status seen: statements that give 0, 1 and then 0 end with
            // exit status 1.
            status = std::max(status, guarded([&] {
                                  runStatement(db, line, header);
                                  return kDone;
                              }));
            // Flushing after each statement lets a program on the other end of a pipe read each
            // result before it sends the next line.
            std::fflush(stdout);
        }
        return status;
    };
    return c;
}

}  // namespace melodrome_db
