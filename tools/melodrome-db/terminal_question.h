#pragma once
// A yes-or-no question for the person at the terminal, before a command that cannot be undone.
#include <QString>

namespace melodrome_db {

// Asks `question` on standard error and reads the answer from standard input; true only for an
// answer starting with "y". With no terminal to ask on, says `refusal` and answers no.
bool confirmOnTerminal(const QString& question, const QString& refusal);

}  // namespace melodrome_db
