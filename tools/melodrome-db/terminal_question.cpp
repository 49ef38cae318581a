#include "tools/melodrome-db/terminal_question.h"

#include <unistd.h>
#include <QTextStream>
#include <cstdio>

#include "tools/melodrome-db/cli.h"

namespace melodrome_db {

bool confirmOnTerminal(const QString& question, const QString& refusal) {
    // A script's input is no answer: only a person at a terminal may say yes.
    if (::isatty(STDIN_FILENO) != 1 || ::isatty(STDERR_FILENO) != 1) {
        printError(refusal);
        return false;
    }
    std::fputs(qPrintable(question + QStringLiteral(" [y/N] ")), stderr);
    std::fflush(stderr);
    QTextStream in(stdin);
    const QString answer = in.readLine().trimmed();
    return answer.startsWith(QLatin1Char('y'), Qt::CaseInsensitive);
}

}  // namespace melodrome_db
