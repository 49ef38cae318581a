#include "platform/files/share_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>

#include "platform/files/byte_locks.h"
#include "platform/files/host_name.h"
#include "platform/files/linked_file.h"
#include "platform/files/same_file.h"
#include "platform/files/sqlite_locks.h"
#include "platform/files/unique_fd.h"
#include "platform/runtime/error.h"

namespace platform::files {

namespace {

// Layout of a lock file: one byte per kind of claim, a byte that the last opener holds while it
// removes the file, a region for byte-range locks of the file itself and one for record keys.
constexpr off_t kReaders = 0;
constexpr off_t kWriters = 1;
constexpr off_t kDenyRead = 2;
constexpr off_t kDenyWrite = 3;
constexpr off_t kRemoval = 16;
constexpr off_t kRangeBase = off_t{1} << 32;
constexpr off_t kRecordBase = off_t{1} << 48;
constexpr std::uint64_t kRegionSize = std::uint64_t{1} << 40;

// A claim that cannot be decided within this time is somebody else's: "in use".
constexpr int kClaimWaitMs = 3000;

// True while lockPath still names the lock file open on fd (the last opener of an earlier
// claim may have removed it meanwhile).
bool stillNamed(int fd, const QString& lockPath) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(encoded(lockPath).constData(), &named) == 0 &&
           sameFile(open, named);
}

// A lock file is trusted when it is a plain file of its own (no link of any kind) made by
// somebody who may write the data file anyway: its owner, its writing group, anyone when all may
// write it; or by this user or the administrator. Anything else was planted by somebody who
// should not decide who may open the file.
bool trusted(int fd, const struct stat& data) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        return false;
    }
    return st.st_uid == data.st_uid || st.st_uid == ::geteuid() || st.st_uid == 0 ||
           (st.st_gid == data.st_gid && (data.st_mode & S_IWGRP) != 0) ||
           (data.st_mode & S_IWOTH) != 0;
}

// A new lock file gets the data file's owner and its read and write bits, whatever the umask:
// whoever may open the data file may claim it, nobody else. Only this new file is changed,
// through its own descriptor.
void adoptDataFileRights(int fd, const struct stat& data) {
    ::fchmod(fd, data.st_mode & 0666);
    if (::geteuid() == 0) {
        (void)::fchown(fd, data.st_uid, data.st_gid);
    } else if (::getegid() != data.st_gid) {
        (void)::fchown(fd, static_cast<uid_t>(-1), data.st_gid);  // fails unless a member
    }
}

constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Opens the lock file, making it when it is missing; -1 when it can be neither opened nor made
// or is not to be trusted. Read only when this user may not write it (a reader of the data
// file): such an opener can still claim a share mode, though not lock records.
int openLockFile(const QString& lockPath, const struct stat& data) {
    const QByteArray path = encoded(lockPath);
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(path.constData(), O_RDWR | kOpenFlags);
        if (fd < 0 && errno == EACCES) {
            fd = ::open(path.constData(), O_RDONLY | kOpenFlags);
        }
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags,
                        data.st_mode & 0666);
            if (fd >= 0) {
                adoptDataFileRights(fd, data);
                return fd;
            }
            if (errno == EEXIST) {
                continue;  // another opener made it first
            }
        }
        if (fd < 0) {
            return -1;  // errno says why
        }
        if (!trusted(fd, data)) {
            errno = EPERM;
            ::close(fd);
            return -1;
        }
        return fd;
    }
    return -1;
}

bool has(Access a, Access bit) { return (static_cast<int>(a) & static_cast<int>(bit)) != 0; }
bool has(Deny d, Deny bit) { return (static_cast<int>(d) & static_cast<int>(bit)) != 0; }

}  // namespace

QString lockFilePath(const QString& hostPath) {
    const QFileInfo file(linkedFile(hostPath));
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() + QStringLiteral(".lock");
}

ShareLock::ShareLock(const QString& hostPath, Access access, Deny deny) {
    open(hostPath, access, deny);
}

void ShareLock::open(const QString& hostPath, Access access, Deny deny) {
    struct stat data {};
    if (::stat(encoded(hostPath).constData(), &data) != 0) {
        raiseError(errno == ENOENT ? err::FileNotFound : err::PermissionDenied);
    }
    lockPath_ = lockFilePath(hostPath);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kClaimWaitMs) {
        fd_ = openLockFile(lockPath_, data);
        if (fd_ < 0) {
            if (access == Access::Read && deny == Deny::None) {
                // A shared reader in a folder where no lock file can be made (a read-only share)
                // goes on without a claim: it denies nothing, but nobody else can see it either.
                lockPath_.clear();
                return;
            }
            // A folder that cannot hold the lock file (a read-only share) is no claim by
            // anybody: the writer is told the file is read-only, not that it is in use.
            raiseError(errno == EROFS || errno == EACCES ? err::PathFileAccessError
                                                         : err::PermissionDenied);
        }
        // Each opener claims first and looks at the others' claims afterwards: of two openers
        // that want conflicting modes at the same moment, at least one sees the other.
        const auto claim = [&](bool wanted, off_t byte) {
            return !wanted || lockBytes(fd_, F_RDLCK, byte, 1);
        };
        if (!claim(has(access, Access::Read), kReaders) ||
            !claim(has(access, Access::Write), kWriters) ||
            !claim(has(deny, Deny::Read), kDenyRead) || !claim(has(deny, Deny::Write), kDenyWrite) ||
            !lockBytesWithin(fd_, F_RDLCK, kRemoval, 1,
                             static_cast<int>(kClaimWaitMs - waited.elapsed()))) {
            break;
        }
        if (!stillNamed(fd_, lockPath_)) {
            ::close(fd_);  // removed by its last opener meanwhile: claim on the new one
            fd_ = -1;
            continue;
        }
        unlockBytes(fd_, kRemoval, 1);
        const bool conflict = (has(access, Access::Read) && heldByOthers(fd_, kDenyRead, 1)) ||
                              (has(access, Access::Write) && heldByOthers(fd_, kDenyWrite, 1)) ||
                              (has(deny, Deny::Read) && heldByOthers(fd_, kReaders, 1)) ||
                              (has(deny, Deny::Write) && heldByOthers(fd_, kWriters, 1));
        if (!conflict) {
            return;
        }
        break;
    }
    release();
    raiseError(err::PermissionDenied);
}

ShareLock::~ShareLock() {
    release();
}

// The last opener removes the lock file. It holds the removal byte while it looks and unlinks,
// and every opener checks under a shared hold of that byte that the name still leads to the
// file it claimed on: no opener is ever left holding a claim on a removed lock file.
void ShareLock::release() {
    if (fd_ < 0) {
        return;
    }
    unlockBytes(fd_, 0, 0);
    if (lockBytes(fd_, F_WRLCK, kRemoval, 1) && !heldByOthers(fd_, 0, 0) &&
        stillNamed(fd_, lockPath_)) {
        ::unlink(encoded(lockPath_).constData());  // failing leaves a file that blocks nobody
    }
    ::close(fd_);  // drops every lock of this description at once
    fd_ = -1;
}

bool ShareLock::tryLockRecord(std::uint64_t key) {
    // Without a lock file (a shared reader of a read-only share) there is nobody to exclude.
    return fd_ < 0 ||
           lockBytes(fd_, F_WRLCK, kRecordBase + static_cast<off_t>(key % kRegionSize), 1);
}

void ShareLock::unlockRecord(std::uint64_t key) {
    if (fd_ >= 0) {
        unlockBytes(fd_, kRecordBase + static_cast<off_t>(key % kRegionSize), 1);
    }
}

bool ShareLock::tryLockRange(std::uint64_t first, std::uint64_t count) {
    if (count == 0 || first >= kRegionSize || fd_ < 0) {
        return true;
    }
    count = std::min(count, kRegionSize - first);
    return lockBytes(fd_, F_WRLCK, kRangeBase + static_cast<off_t>(first),
                     static_cast<off_t>(count));
}

void ShareLock::unlockRange(std::uint64_t first, std::uint64_t count) {
    if (count == 0 || first >= kRegionSize || fd_ < 0) {
        return;
    }
    count = std::min(count, kRegionSize - first);
    unlockBytes(fd_, kRangeBase + static_cast<off_t>(first), static_cast<off_t>(count));
}

bool isFileOpen(const QString& hostPath) {
    struct stat data {};
    if (::stat(encoded(hostPath).constData(), &data) != 0) {
        return false;
    }
    const UniqueFd lock(::open(encoded(lockFilePath(hostPath)).constData(), O_RDONLY | kOpenFlags));
    struct stat st {};
    if (lock.valid() && ::fstat(lock.get(), &st) == 0 && S_ISREG(st.st_mode) &&
        heldByOthers(lock.get(), kReaders, 2)) {
        return true;
    }
    // Nobody of ours has it open, so no connection of this process either: asking SQLite's
    // locks cannot drop one of ours.
    return S_ISREG(data.st_mode) && sqliteHoldsOpen(linkedFile(hostPath));
}

void ensureNotOpen(const QString& hostPath) {
    if (isFileOpen(hostPath)) {
        raiseError(err::PermissionDenied);
    }
}

}  // namespace platform::files
