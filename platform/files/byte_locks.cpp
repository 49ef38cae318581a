/*
 * Thin wrappers over fcntl's open-file-description locks. rangeOf builds the lock record every
 * call uses, counted from the start of the file. lockBytes tries once, lockBytesWithin repeats
 * that try with growing pauses until its deadline, and heldByOthers asks the kernel whether a
 * write lock on the range would conflict.
 */
#include "platform/files/byte_locks.h"

#include <fcntl.h>
#include <time.h>

#include <QElapsedTimer>
#include <algorithm>

namespace platform::files {

namespace {

struct flock rangeOf(short type, off_t start, off_t len) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    return fl;
}

}  // namespace

bool lockBytes(int fd, short type, off_t start, off_t len) {
    struct flock fl = rangeOf(type, start, len);
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

void unlockBytes(int fd, off_t start, off_t len) {
    lockBytes(fd, F_UNLCK, start, len);
}

bool lockBytesWithin(int fd, short type, off_t start, off_t len, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    // Pauses double from 200 µs and stop growing at 20 ms: 200, 400, 800 … 12800, then 20000 each
    // time.
    for (long pauseUs = 200;; pauseUs = std::min(pauseUs * 2, 20000L)) {
        if (lockBytes(fd, type, start, len)) {
            return true;
        }
        if (waited.elapsed() >= waitMs) {
            return false;
        }
        const struct timespec pause {0, pauseUs * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

bool heldByOthers(int fd, off_t start, off_t len) {
    struct flock fl = rangeOf(F_WRLCK, start, len);
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) {
        return true;
    }
    return fl.l_type != F_UNLCK;
}

}  // namespace platform::files
