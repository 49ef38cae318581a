#include "platform/files/sqlite_locks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <QFile>

#include "platform/files/byte_locks.h"

namespace platform::files {

namespace {

// Where SQLite's unix file locking puts its locks: the pending, reserved and shared bytes of
// the database file at 1 GB, and the WAL locks with the "a connection is open" byte of the
// shared-memory file.
constexpr off_t kDatabaseLocks = 0x40000000;
constexpr off_t kDatabaseLockBytes = 2 + 510;
constexpr off_t kShmLocks = 120;
constexpr off_t kShmLockBytes = 8 + 1;

// A regular file opened for the locks only; nothing is read or written. O_NONBLOCK: a FIFO
// in the database's place must not stop the caller.
UniqueFd openForLocks(const QString& path, bool write) {
    UniqueFd fd(openFileDescriptor(QFile::encodeName(path),
                                   (write ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK |
                                       O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd.valid() && (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))) {
        fd.reset();
    }
    return fd;
}

QString shmOf(const QString& hostPath) {
    return hostPath + QStringLiteral("-shm");
}

}  // namespace

bool sqliteHoldsOpen(const QString& hostPath) {
    const UniqueFd database = openForLocks(hostPath, false);
    return sqliteHoldsOpen(database.get(), hostPath);
}

bool sqliteHoldsOpen(int databaseFd, const QString& hostPath) {
    if (databaseFd >= 0 && heldByOthers(databaseFd, kDatabaseLocks, kDatabaseLockBytes)) {
        return true;
    }
    const UniqueFd shm = openForLocks(shmOf(hostPath), false);
    return shm.valid() && heldByOthers(shm.get(), kShmLocks, kShmLockBytes);
}

SqliteLockout::SqliteLockout(const QString& hostPath) {
    database_ = openForLocks(hostPath, true);
    if (database_.valid()) {
        if (!lockBytes(database_.get(), F_WRLCK, kDatabaseLocks, kDatabaseLockBytes)) {
            return;
        }
    } else if (sqliteHoldsOpen(hostPath)) {
        return;  // not ours to write: all that can be done is to look
    }
    shm_ = openForLocks(shmOf(hostPath), true);
    if (shm_.valid()) {
        held_ = lockBytes(shm_.get(), F_WRLCK, kShmLocks, kShmLockBytes);
        return;
    }
    const UniqueFd shm = openForLocks(shmOf(hostPath), false);
    held_ = !shm.valid() || !heldByOthers(shm.get(), kShmLocks, kShmLockBytes);
}

bool SqliteLockout::isDatabase() const {
    static constexpr char kHeader[] = "SQLite format 3";  // with its final NUL, 16 bytes
    char start[sizeof kHeader] = {};
    return database_.valid() && ::pread(database_.get(), start, sizeof start, 0) == sizeof start &&
           std::memcmp(start, kHeader, sizeof kHeader) == 0;
}

void SqliteLockout::forgetCachedPages() const {
    if (database_.valid()) {
        (void)::posix_fadvise(database_.get(), 0, 0, POSIX_FADV_DONTNEED);  // only a hint
    }
}

}  // namespace platform::files
