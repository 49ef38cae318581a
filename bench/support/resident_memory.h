#pragma once
// Memory figures of this process as the kernel counts them, for workloads that report their
// peak above a baseline.
#include <QByteArray>
#include <QFile>

namespace bench {

// A line of /proc/self/status in kilobytes: "VmRSS:" now, "VmHWM:" the peak so far.
inline long residentKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(static_cast<int>(qstrlen(key))).trimmed().split(' ')[0].toLong();
    }
    return 0;
}

}  // namespace bench
