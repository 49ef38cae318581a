#include "platform/files/generations.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFileInfo>
#include <cerrno>

#include "platform/files/host_errors.h"
#include "platform/files/host_name.h"
#include "platform/files/work_file.h"

namespace platform::files {

namespace {

bool exists(const QString& hostPath) {
    struct stat st {};
    return ::lstat(encoded(hostPath).constData(), &st) == 0;
}

// rename(2) moves a name: a link at either name is moved or replaced, never followed.
void moveOver(const QString& from, const QString& to) {
    if (::rename(encoded(from).constData(), encoded(to).constData()) != 0) {
        raiseHostError(errno, to);
    }
}

// Gives hostFile's content the name to as well. A second hard link keeps hostFile in place the
// whole time; a file system without hard links has the file moved aside instead, so that its
// name is free only until the replacement takes it.
void keepAs(const QString& hostFile, const QString& to) {
    WorkFileName second(QFileInfo(to).absolutePath());
    if (::link(encoded(hostFile).constData(), encoded(second.hostPath()).constData()) == 0) {
        moveOver(second.hostPath(), to);
        second.keep();
        return;
    }
    switch (errno) {
        case EPERM:
        case EXDEV:
        case EMLINK:
        case ENOSYS:
        case EOPNOTSUPP:
            moveOver(hostFile, to);
            return;
        default:
            raiseHostError(errno, hostFile);
    }
}

}  // namespace

QString generationOf(const QString& hostFile, int n) {
    const qsizetype slash = hostFile.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = hostFile.lastIndexOf(QLatin1Char('.'));
    const QString number = QLatin1Char('.') + QString::number(n);
    if (dot <= slash + 1) {
        return hostFile + number;
    }
    return hostFile.left(dot) + number + hostFile.mid(dot);
}

void keepEarlierGenerations(const QString& hostFile, int count) {
    if (count <= 0 || !exists(hostFile)) {
        return;
    }
    for (int n = count - 1; n >= 1; --n) {
        if (exists(generationOf(hostFile, n))) {
            moveOver(generationOf(hostFile, n), generationOf(hostFile, n + 1));
        }
    }
    keepAs(hostFile, generationOf(hostFile, 1));
}

}  // namespace platform::files
