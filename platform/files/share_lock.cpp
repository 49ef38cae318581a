#include "platform/files/share_lock.h"

#include <QDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/error.h"

namespace platform::files {

namespace {

// Layout of a lock file: one byte per kind of claim, a mutex byte that makes check-and-claim
// atomic, a region for byte-range locks of the file itself and one for record keys.
constexpr off_t kReaders = 0;
constexpr off_t kWriters = 1;
constexpr off_t kDenyRead = 2;
constexpr off_t kDenyWrite = 3;
constexpr off_t kMutex = 16;
constexpr off_t kRangeBase = off_t{1} << 32;
constexpr off_t kRecordBase = off_t{1} << 48;
constexpr std::uint64_t kRegionSize = std::uint64_t{1} << 40;

bool lockBytes(int fd, short type, off_t start, off_t len, bool wait = false) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    return ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0;
}

// True when another open file description holds any lock on the byte.
bool heldByOthers(int fd, off_t byte) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) {
        return true;
    }
    return fl.l_type != F_UNLCK;
}

QString lockPathOf(const QString& hostPath, bool* exists) {
    struct stat st {};
    if (::stat(QFile::encodeName(hostPath).constData(), &st) != 0) {
        *exists = false;
        return {};
    }
    *exists = true;
    return lockFolder() + QStringLiteral("/%1-%2.lock")
                              .arg(static_cast<qulonglong>(st.st_dev), 0, 16)
                              .arg(static_cast<qulonglong>(st.st_ino), 0, 16);
}

int openLockFile(const QString& lockPath) {
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                          0666);
    if (fd >= 0) {
        ::fchmod(fd, 0666);  // other users' openers must be able to lock it too
    }
    return fd;
}

// Holds the mutex byte for the duration of a check-and-claim.
class MutexGuard {
public:
    explicit MutexGuard(int fd) : fd_(fd) { lockBytes(fd_, F_WRLCK, kMutex, 1, true); }
    ~MutexGuard() { lockBytes(fd_, F_UNLCK, kMutex, 1); }
    MutexGuard(const MutexGuard&) = delete;
    MutexGuard& operator=(const MutexGuard&) = delete;

private:
    int fd_;
};

bool has(Access a, Access bit) { return (static_cast<int>(a) & static_cast<int>(bit)) != 0; }
bool has(Deny d, Deny bit) { return (static_cast<int>(d) & static_cast<int>(bit)) != 0; }

}  // namespace

QString lockFolder() {
    QString folder = qEnvironmentVariable("MELODROME_LOCK_DIR");
    if (folder.isEmpty()) {
        folder = QDir::tempPath() + QStringLiteral("/.melodrome-locks");
    }
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder);
        // Shared by every user, like the system's temp folder.
        ::chmod(QFile::encodeName(folder).constData(), 01777);
    }
    return folder;
}

ShareLock::ShareLock(const QString& hostPath, Access access, Deny deny) {
    bool exists = false;
    const QString lockPath = lockPathOf(hostPath, &exists);
    if (!exists) {
        raiseError(err::FileNotFound);
    }
    fd_ = openLockFile(lockPath);
    if (fd_ < 0) {
        raiseError(err::PermissionDenied);
    }
    MutexGuard mutex(fd_);
    const bool conflict = (has(access, Access::Read) && heldByOthers(fd_, kDenyRead)) ||
                          (has(access, Access::Write) && heldByOthers(fd_, kDenyWrite)) ||
                          (has(deny, Deny::Read) && heldByOthers(fd_, kReaders)) ||
                          (has(deny, Deny::Write) && heldByOthers(fd_, kWriters));
    const auto claim = [&](bool wanted, off_t byte) {
        return !wanted || lockBytes(fd_, F_RDLCK, byte, 1);
    };
    if (conflict || !claim(has(access, Access::Read), kReaders) ||
        !claim(has(access, Access::Write), kWriters) || !claim(has(deny, Deny::Read), kDenyRead) ||
        !claim(has(deny, Deny::Write), kDenyWrite)) {
        ::close(fd_);
        fd_ = -1;
        raiseError(err::PermissionDenied);
    }
}

ShareLock::~ShareLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // drops every lock of this description at once
    }
}

bool ShareLock::tryLockRecord(std::uint64_t key) {
    return lockBytes(fd_, F_WRLCK, kRecordBase + static_cast<off_t>(key % kRegionSize), 1);
}

void ShareLock::unlockRecord(std::uint64_t key) {
    lockBytes(fd_, F_UNLCK, kRecordBase + static_cast<off_t>(key % kRegionSize), 1);
}

bool ShareLock::tryLockRange(std::uint64_t first, std::uint64_t count) {
    if (count == 0 || first >= kRegionSize) {
        return true;
    }
    count = std::min(count, kRegionSize - first);
    return lockBytes(fd_, F_WRLCK, kRangeBase + static_cast<off_t>(first),
                     static_cast<off_t>(count));
}

void ShareLock::unlockRange(std::uint64_t first, std::uint64_t count) {
    if (count == 0 || first >= kRegionSize) {
        return;
    }
    count = std::min(count, kRegionSize - first);
    lockBytes(fd_, F_UNLCK, kRangeBase + static_cast<off_t>(first), static_cast<off_t>(count));
}

bool isFileOpen(const QString& hostPath) {
    bool exists = false;
    const QString lockPath = lockPathOf(hostPath, &exists);
    if (!exists || !QFile::exists(lockPath)) {
        return false;
    }
    const int fd = openLockFile(lockPath);
    if (fd < 0) {
        return false;
    }
    const bool open = heldByOthers(fd, kReaders) || heldByOthers(fd, kWriters);
    ::close(fd);
    return open;
}

void ensureNotOpen(const QString& hostPath) {
    if (isFileOpen(hostPath)) {
        raiseError(err::PermissionDenied);
    }
}

}  // namespace platform::files
