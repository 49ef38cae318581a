#pragma once
// What every command of melodrome-db shares: its description, the parsing of its arguments, and
// the exit statuses (0 done, 1 refused with one line on standard error, 2 bad usage).
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace melodrome_db {

inline constexpr int kDone = 0;
inline constexpr int kRefused = 1;
inline constexpr int kBadUsage = 2;

// The arguments of one command: positional ones in order, options by name.
struct Arguments {
    QStringList positional;
    QStringList flags;               // --header, --password-stdin ...
    QHash<QString, QString> values;  // --rows N, --user NAME
    bool has(const QString& flag) const { return flags.contains(flag); }
};

struct Command {
    QString name;
    QString synopsis;  // the usage line after the command's name
    QString help;      // what it does, a few lines
    QStringList flags;
    QStringList valueOptions;
    int minPositional = 0;
    int maxPositional = 0;
    std::function<int(const Arguments&)> run;
};

const std::vector<Command>& commands();

// Runs the command line; the process's exit status.
int runCommandLine(const QStringList& args);

// A database or file path given in host form, as the engine takes it; a server location as
// it is.
QString enginePath(const QString& hostPath);

// Runs body, turning an engine or file error into the refusal line and status 1. Paths in the
// line are given as the user typed them in `typed`, not in the engine's form.
int guarded(const std::function<int()>& body, const Arguments& typed = {});
// The message with each path of `typed` written back as the user typed it.
QString asTyped(QString message, const Arguments& typed);

void printOut(const QString& line);
void printError(const QString& line);

}  // namespace melodrome_db
