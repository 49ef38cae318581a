#include "tests/tools/melodrome-db/tool_process.h"

#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace tool_test {

void applyLimits(QProcess& process, const ChildLimits& limits) {
    process.setChildProcessModifier([limits] {
        if (limits.maxFileBytes >= 0) {
            // Writes past the limit then fail with EFBIG instead of ending the process.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(limits.maxFileBytes),
                               static_cast<rlim_t>(limits.maxFileBytes)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (limits.dropPermissionOverride) {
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
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace tool_test
