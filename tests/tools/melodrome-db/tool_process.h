#pragma once
// melodrome-db as a child process of a test: its exit status and what it printed, with optional
// limits set in the child (a file size limit stands for a disk that fills up; without the
// capability to override permissions, the superuser meets read-only folders as anyone does).
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tool_test {

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

struct ChildLimits {
    long long maxFileBytes = -1;  // RLIMIT_FSIZE; -1 none
    bool dropPermissionOverride = false;
};

void applyLimits(QProcess& process, const ChildLimits& limits);

ToolRun tool(const QStringList& args, const ChildLimits& limits = {}, const QByteArray& input = {});

// The tool with its standard input and error on a pseudo-terminal, as a person at a terminal
// runs it: once it shows `prompt`, `answer` is typed. `err` is all the terminal showed (the
// terminal's own line ends and the echo of the answer included).
ToolRun toolAtTerminal(const QStringList& args, const QByteArray& prompt,
                       const QByteArray& answer);

}  // namespace tool_test
