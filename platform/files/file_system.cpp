/*
 * Implements the whole-file statements on Windows-style paths. Each one converts its path with
 * toHostPath, calls the POSIX or Qt host function, and turns a failure into a platform error
 * through raiseHostError or hostErrorNumber. Attributes come from the stat mode and the last name;
 * read-only comes from the write permission. Kill and Name call ensureNotOpen before they remove
 * or move a file.
 */
#include "platform/files/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/files/atomic_replace.h"
#include "platform/files/dir_search.h"
#include "platform/files/host_errors.h"
#include "platform/files/paths.h"
#include "platform/files/same_file.h"
#include "platform/files/share_lock.h"
#include "platform/files/win_path.h"
#include "platform/runtime/error.h"

namespace platform::files {

namespace {

// stat follows links, so a link reports its target, and a missing target raises the host's error.
struct stat statOrRaise(const QString& hostPath) {
    struct stat st {};
    if (::stat(QFile::encodeName(hostPath).constData(), &st) != 0) {
        raiseHostError(errno, hostPath);
    }
    return st;
}

// The text after the last slash; the whole path when there is none.
QString lastComponent(const QString& hostPath) {
    return hostPath.mid(hostPath.lastIndexOf(u'/') + 1);
}

// The host path of newPath with its last name exactly as given: a rename that changes only
// the case must not resolve to the file itself.
QString hostPathAsGiven(const QString& winPath) {
    const detail::WinPath parsed = detail::parseWindowsPath(winPath);
    const QString folder = detail::resolveHost(parsed, parsed.parts.size() - 1);
    return parsed.parts.isEmpty() ? folder : folder + u'/' + parsed.parts.last();
}

}  // namespace

bool isReadOnlyHostFile(const QString& hostPath) {
    const struct stat st = statOrRaise(hostPath);
    // No write bit for anyone counts as read-only without asking about this process.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    // Otherwise the file is read-only only when access refuses writing for a permission or
    // read-only-file-system reason; any other failure counts as writable.
    return ::access(QFile::encodeName(hostPath).constData(), W_OK) != 0 &&
           (errno == EACCES || errno == EROFS);
}

int hostAttributes(const QString& hostPath) {
    const struct stat st = statOrRaise(hostPath);
    // A folder gets Directory and anything else Archive.
    int attr = S_ISDIR(st.st_mode) ? vbDirectory : vbArchive;
    const QString name = lastComponent(hostPath);
    // Dot names are hidden except "." and "..": ".profile" as a regular writable file gives 32 | 2
    // = 34.
    if (name.startsWith(u'.') && name != u'.' && name != QLatin1String("..")) {
        attr |= vbHidden;
    }
    if (isReadOnlyHostFile(hostPath)) {
        attr |= vbReadOnly;
    }
    return attr;
}

int GetAttr(const QString& path) {
    return hostAttributes(toHostPath(path));
}

std::int64_t FileLen(const QString& path) {
    const QString host = toHostPath(path);
    const struct stat st = statOrRaise(host);
    // A folder has a stat size but no file length.
    if (S_ISDIR(st.st_mode)) {
        raiseError(err::PathFileAccessError);
    }
    return st.st_size;
}

QDateTime FileDateTime(const QString& path) {
    const QString host = toHostPath(path);
    // Stat comes first so that a missing file raises the host's error instead of returning an
    // invalid time.
    statOrRaise(host);
    return QFileInfo(host).lastModified();
}

void FileCopy(const QString& source, const QString& destination) {
    copyFileAtomically(source, destination);
}

void Kill(const QString& pattern) {
    QString name;
    const QString folder = toHostFolderOfPattern(pattern, &name);
    // The folder of the pattern must exist: PathNotFound comes before any search.
    if (!QFileInfo(folder).isDir()) {
        raiseError(err::PathNotFound);
    }
    const QList<DirEntry> entries = findEntries(pattern, vbNormal);
    // A pattern without a name part matches no file: FileNotFound.
    if (entries.isEmpty() || name.isEmpty()) {
        raiseError(err::FileNotFound);
    }
    // Files are removed one at a time; a read-only one stops the loop, with the earlier matches
    // already deleted.
    for (const DirEntry& entry : entries) {
        ensureNotOpen(entry.hostPath);
        if (entry.attributes & vbReadOnly) {
            raiseError(err::PathFileAccessError);
        }
        if (::unlink(QFile::encodeName(entry.hostPath).constData()) != 0) {
            raiseHostError(errno, entry.hostPath);
        }
    }
}

void Name(const QString& oldPath, const QString& newPath) {
    const QString from = toHostPath(oldPath);
    struct stat fromStat {};
    // lstat, so renaming a link renames the link itself.
    if (::lstat(QFile::encodeName(from).constData(), &fromStat) != 0) {
        raiseHostError(errno, from);
    }
    const QString resolved = toHostPath(newPath);
    struct stat toStat {};
    QString to = resolved;
    // An existing newPath is allowed only when it is the very file being renamed, as when "A.txt"
    // As "a.TXT" resolves to A.txt; the target then keeps the spelling given.
    if (::lstat(QFile::encodeName(resolved).constData(), &toStat) == 0) {
        if (!sameFile(fromStat, toStat)) {
            raiseError(err::FileAlreadyExists);
        }
        to = hostPathAsGiven(newPath);  // only the case changes
    }
    // Same path after that: nothing to rename.
    if (to == from) {
        return;
    }
    ensureNotOpen(from);
    moveHostFile(from, to);
}

void MkDir(const QString& path) {
    const QString host = toHostPath(path);
    if (::mkdir(QFile::encodeName(host).constData(), 0777) != 0) {
        // An existing entry gives 75 instead of the host mapping's 58.
        raiseError(errno == EEXIST ? err::PathFileAccessError : hostErrorNumber(errno, host));
    }
}

void RmDir(const QString& path) {
    const QString host = toHostPath(path);
    if (::rmdir(QFile::encodeName(host).constData()) != 0) {
        // A missing folder gives 76, where the host mapping could give 53.
        raiseError(errno == ENOENT ? err::PathNotFound : hostErrorNumber(errno, host));
    }
}

}  // namespace platform::files
