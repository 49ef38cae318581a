/*
 * Maps errno values to the platform's error numbers and raises them. For ENOENT and ENOTDIR the
 * path's parent folder decides the number: present gives a file error, absent gives PathNotFound.
 */
#include "platform/files/host_errors.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/runtime/error.h"

namespace platform::files {

namespace {

// Whether the folder that should hold hostPath is there: tells "file not found" from "path not
// found".
bool parentFolderExists(const QString& hostPath) {
    // No path: the folder counts as present, so ENOENT gives FileNotFound.
    if (hostPath.isEmpty()) {
        return true;
    }
    return QFileInfo(QFileInfo(hostPath).absolutePath()).isDir();
}

}  // namespace

std::int32_t hostErrorNumber(int errnum, const QString& hostPath) {
    switch (errnum) {
        case ENOENT:
            // /x/a.txt missing while /x exists gives 53; with /x missing it gives 76.
            return parentFolderExists(hostPath) ? err::FileNotFound : err::PathNotFound;
        case ENOTDIR:
            // A file standing where the path needs a folder: 75 when the parent exists.
            return parentFolderExists(hostPath) ? err::PathFileAccessError : err::PathNotFound;
        case ELOOP:
        case ENAMETOOLONG:
            return err::PathNotFound;
        case EACCES:
        case EPERM:
        case ETXTBSY:
            return err::PermissionDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return err::DiskFull;
        case EIO:
            return err::DeviceIOError;
        case EEXIST:
            return err::FileAlreadyExists;
        case EMFILE:
        case ENFILE:
            return err::TooManyFiles;
        case EINVAL:
        case EILSEQ:
            return err::BadFileNameOrNumber;
        case EBADF:
            return err::BadFileNameOrNumber;
        case ENXIO:
        case ENODEV:
        case ESTALE:
            return err::DeviceUnavailable;
        case ENOMEDIUM:
        case ENOTCONN:
        case EHOSTDOWN:
        case ETIMEDOUT:
            return err::DiskNotReady;
        case EXDEV:
            return err::RenameAcrossDrives;
        case ENOMEM:
            return err::OutOfMemory;
        // These and every errno not listed become 75.
        case EISDIR:
        case EROFS:
        case ENOTEMPTY:
        case EBUSY:
        default:
            return err::PathFileAccessError;
    }
}

void raiseHostError(int errnum, const QString& hostPath) {
    // Raises the number that hostErrorNumber gives for errnum and hostPath.
    raiseError(hostErrorNumber(errnum, hostPath));
}

}  // namespace platform::files
