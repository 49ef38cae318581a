#pragma once
// What the four maintenance commands share: the database they work on (FILE or the remembered
// one), a host that says on standard error what a box would say and answers questions, a view
// that shows progress on a terminal, and the exit status of the operation's outcome.
#include <QString>
#include <functional>
#include <optional>

#include "tools/melodrome-db/cli.h"
#include "utilities/maintenance/outcome.h"

namespace utilities {
class OperationView;
}

namespace melodrome_db {

using Operation = std::function<utilities::Outcome(utilities::OperationView&)>;

// The program's Windows form of a host path typed on the command line; empty stays empty, so
// that the operation reports it as the window would; a server location stays as it stands.
QString programPath(const QString& hostPath);
// A path as the user types it: a server location as it stands, a file in host form.
QString shownPath(const QString& programPath);
// The program path of a path option, when it was given.
std::optional<QString> pathOption(const Arguments& args, const QString& option);

// Runs operation on FILE (the first positional argument) or on the remembered database, with
// questions answered Yes only under --yes. 0 when it was done, 1 for any other outcome.
int runMaintenance(const Arguments& args, const Operation& operation);
// The exit status of an operation's outcome; what its boxes said has no part in it.
int exitStatusOf(const utilities::Outcome& outcome);

}  // namespace melodrome_db
