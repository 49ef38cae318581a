#include "platform/files/work_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cerrno>

#include "platform/files/host_errors.h"
#include "platform/files/share_lock.h"

namespace platform::files {

namespace {

const QString kPrefix = QStringLiteral(".~melodrome-");

}  // namespace

void removeAbandonedWorkFiles(const QString& hostFolder) {
    const QDateTime cutoff = QDateTime::currentDateTime().addSecs(-60);
    const QDir folder(hostFolder);
    const auto filter = QDir::Files | QDir::Hidden | QDir::System;
    for (const QFileInfo& entry :
         folder.entryInfoList({kPrefix + QStringLiteral("??????")}, filter)) {
        if (entry.lastModified() < cutoff && !isFileOpen(entry.filePath())) {
            ::unlink(QFile::encodeName(entry.filePath()).constData());
        }
    }
    // SQLite's journal of a work file that the engine wrote (a killed repair leaves it). Only a
    // connection to that work file uses it, so once the work file is gone nobody holds it.
    for (const QFileInfo& entry : folder.entryInfoList(
             {kPrefix + QStringLiteral("??????") + QStringLiteral("-journal")}, filter)) {
        const QString workFile = entry.filePath().chopped(int(sizeof("-journal") - 1));
        if (entry.lastModified() < cutoff && !QFileInfo::exists(workFile)) {
            ::unlink(QFile::encodeName(entry.filePath()).constData());
        }
    }
}

QByteArray workFileTemplate(const QString& hostFolder) {
    return QFile::encodeName(hostFolder + QLatin1Char('/') + kPrefix + QStringLiteral("XXXXXX"));
}

void createEmptyLike(const QString& hostPath, const QString& hostModel) {
    struct stat model {};
    if (::stat(QFile::encodeName(hostModel).constData(), &model) != 0) {
        raiseHostError(errno, hostModel);
    }
    const QByteArray path = QFile::encodeName(hostPath);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        raiseHostError(errno, hostPath);
    }
    const int changed = ::fchmod(fd, model.st_mode & 0777);
    const int error = errno;
    ::close(fd);
    if (changed != 0) {
        ::unlink(path.constData());
        raiseHostError(error, hostPath);
    }
}

WorkFileName::WorkFileName(const QString& hostFolder) {
    removeAbandonedWorkFiles(hostFolder);
    // The name is claimed by creating the file, then given back empty to whoever creates it.
    QByteArray name = workFileTemplate(hostFolder);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        raiseHostError(errno, hostFolder + QStringLiteral("/.~melodrome"));
    }
    ::close(fd);
    ::unlink(name.constData());
    path_ = QFile::decodeName(name);
}

WorkFileName::~WorkFileName() {
    if (!kept_) {
        ::unlink(QFile::encodeName(path_).constData());
    }
}

}  // namespace platform::files
