/*
 * Runs melodrome-db as a child process for tests and hands back its exit status and output. tool()
 * feeds the given input on a pipe, closes it and collects standard output and error.
 * toolAtTerminal() puts standard input and error on a pseudo-terminal, waits for a prompt, types
 * an answer and returns everything the terminal showed as err. applyLimits() installs a
 * child-process modifier, which runs in the child before the tool starts, to set a file size limit
 * or drop capabilities from the bounding set. Both runners give status -1 when the child did not
 * exit normally.
 */
#include "tests/tools/melodrome-db/tool_process.h"

#include <linux/capability.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDeadlineTimer>

namespace tool_test {

namespace {

// Reads what the terminal shows until `until` has appeared, the child has closed its side, or
// the deadline passes.
void readTerminal(int master, QByteArray& shown, const QByteArray& until,
                  const QDeadlineTimer& deadline) {
    // With an empty until the loop reads until the child's side closes or the deadline passes.
    while (!deadline.hasExpired() && (until.isEmpty() || !shown.contains(until))) {
        pollfd fd{master, POLLIN, 0};
        // A 100 ms poll lets the loop look at the deadline again even when the terminal stays
        // silent.
        if (::poll(&fd, 1, 100) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) {
            return;  // EIO: every copy of the child's side is closed
        }
        shown.append(buffer, n);
    }
}

}  // namespace

void applyLimits(QProcess& process, const ChildLimits& limits) {
    // limits is captured by value because the lambda runs in the child process.
    process.setChildProcessModifier([limits] {
        if (limits.maxFileBytes >= 0) {
            // Writes past the limit then fail with EFBIG instead of ending the process.
            ::signal(SIGXFSZ, SIG_IGN);
            // Setting the soft and hard limit to the same value keeps the child from raising the
            // limit again.
            const rlimit limit{static_cast<rlim_t>(limits.maxFileBytes),
                               static_cast<rlim_t>(limits.maxFileBytes)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (limits.dropPermissionOverride) {
            // The new program's permitted capabilities are limited by the bounding set, so a
            // superuser child runs without these overrides; the result of each drop is ignored.
            for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
                ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
            }
        }
    });
}

ToolRun tool(const QStringList& args, const ChildLimits& limits, const QByteArray& input) {
    QProcess p;
    applyLimits(p, limits);
    p.start(QStringLiteral(MELODROME_DB_EXE), args);
    p.write(input);
    // Closing the write channel gives the child end-of-file on its standard input after input.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    // A child that crashed or was killed gets -1, so it is never mistaken for an exit code.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace tool_test

namespace tool_test {

ToolRun toolAtTerminal(const QStringList& args, const QByteArray& prompt,
                       const QByteArray& answer) {
    int master = -1;
    int slave = -1;
    // When no pseudo-terminal can be opened, the failure is reported as status -1 with the reason
    // in err.
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        return {-1, {}, QStringLiteral("openpty failed")};
    }
    QProcess p;
    // Only standard input and error go to the terminal; standard output stays on the QProcess pipe
    // and still reaches out.
    p.setChildProcessModifier([slave] {
        ::dup2(slave, STDIN_FILENO);
        ::dup2(slave, STDERR_FILENO);
    });
    p.start(QStringLiteral(MELODROME_DB_EXE), args);
    ::close(slave);
    // One deadline covers waiting for the prompt, reading the rest and waiting for the exit.
    const QDeadlineTimer deadline(120000);
    QByteArray shown;
    readTerminal(master, shown, prompt, deadline);
    // The answer is typed only when the prompt appeared; otherwise the tool is left to finish or
    // time out on its own.
    if (shown.contains(prompt)) {
        ::write(master, answer.constData(), static_cast<size_t>(answer.size()));
    }
    readTerminal(master, shown, {}, deadline);
    ::close(master);
    p.waitForFinished(static_cast<int>(deadline.remainingTime()));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(shown)};
}

}  // namespace tool_test
