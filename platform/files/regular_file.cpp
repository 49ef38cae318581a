/*
 * Opens the name non-blocking, checks with fstat on the open descriptor that a regular file was
 * opened, then clears O_NONBLOCK again before handing the descriptor back.
 */
#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <QFile>
#include <cerrno>

#include "platform/files/host_errors.h"
#include "platform/runtime/error.h"

namespace platform::files {

UniqueFd openRegularFile(const QString& hostPath, int flags, mode_t mode) {
    // Non-blocking, so that opening a FIFO nobody writes to returns at once.
    UniqueFd fd(::open(QFile::encodeName(hostPath).constData(),
                       flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
    if (!fd.valid()) {
        raiseHostError(errno, hostPath);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        raiseHostError(errno, hostPath);
    }
    if (!S_ISREG(st.st_mode)) {
        raiseError(err::PathFileAccessError);
    }
    // Only O_NONBLOCK is cleared; every other status flag from the open stays as it was.
    const int status = ::fcntl(fd.get(), F_GETFL);
    if (status == -1 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) == -1) {
        raiseHostError(errno, hostPath);
    }
    return fd;
}

}  // namespace platform::files
