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

}  // namespace tool_test
