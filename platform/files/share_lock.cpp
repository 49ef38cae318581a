#include "platform/files/share_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <QFileInfo>

#include "platform/files/byte_locks.h"
#include "platform/files/host_name.h"
#include "platform/files/linked_file.h"
#include "platform/files/sqlite_locks.h"
#include "platform/runtime/error.h"

namespace platform::files {

namespace {

// The claims' region of a file: one byte per kind of claim, each held as a shared lock by every
// opener that makes that claim. SQLite's own locks sit at 1 GB, far below.
constexpr off_t kBase = off_t{1} << 62;
constexpr off_t kReaders = kBase;
constexpr off_t kWriters = kBase + 1;
constexpr off_t kDenyRead = kBase + 2;
constexpr off_t kDenyWrite = kBase + 3;
constexpr off_t kRangeBase = kBase + (off_t{1} << 32);
constexpr off_t kRecordBase = kBase + (off_t{1} << 48);
constexpr std::uint64_t kRegionSize = std::uint64_t{1} << 40;

constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

bool has(Access a, Access bit) {
    return (static_cast<int>(a) & static_cast<int>(bit)) != 0;
}
bool has(Deny d, Deny bit) {
    return (static_cast<int>(d) & static_cast<int>(bit)) != 0;
}

bool canWrite(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

// Opens the file itself for a claim: for writing when the claim writes, else for reading.
UniqueFd openForClaim(const QString& hostPath, bool write) {
    const QByteArray path = encoded(linkedFile(hostPath));
    UniqueFd fd(openFileDescriptor(path, (write ? O_RDWR : O_RDONLY) | kOpenFlags));
    if (!fd.valid()) {
        if (errno == ENOENT)
            raiseError(err::FileNotFound);
        raiseError(errno == EACCES || errno == EROFS || errno == EPERM ? err::PathFileAccessError
                                                                       : err::PermissionDenied);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        raiseError(err::PathFileAccessError);
    return fd;
}

}  // namespace

// A lock file of an earlier version that this user made and nobody holds any more.
void removeOldLockFile(const QString& hostPath) {
    const QByteArray path = encoded(lockFilePath(hostPath));
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_nlink != 1) {
        return;
    }
    const UniqueFd lock(::open(path.constData(), O_RDONLY | kOpenFlags));
    if (lock.valid() && !heldByOthers(lock.get(), 0, 0))
        ::unlink(path.constData());
}

QString lockFilePath(const QString& hostPath) {
    const QFileInfo file(linkedFile(hostPath));
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() + QStringLiteral(".lock");
}

ShareLock::ShareLock(int fd, Access access, Deny deny) : fd_(fd) {
    claim(access, deny);
}

ShareLock::ShareLock(const QString& hostPath, Access access, Deny deny) {
    struct stat data {};
    if (::stat(encoded(hostPath).constData(), &data) != 0)
        raiseError(errno == ENOENT ? err::FileNotFound : err::PermissionDenied);
    const bool write = has(access, Access::Write) || deny != Deny::None;
    try {
        owned_ = openForClaim(hostPath, write);
    } catch (const RuntimeError&) {
        // A reader that may not write still reads, denying nothing.
        if (has(access, Access::Write))
            throw;
        owned_ = openForClaim(hostPath, false);
    }
    fd_ = owned_.get();
    claim(access, deny);
    removeOldLockFile(hostPath);
}

// Each opener claims first and looks at the others' claims afterwards: of two openers that want
// conflicting modes at the same moment, at least one sees the other.
void ShareLock::claim(Access access, Deny deny) {
    writable_ = canWrite(fd_);
    if (!writable_) {
        if (has(access, Access::Write)) {
            release();
            raiseError(err::PathFileAccessError);
        }
        deny = Deny::None;  // denying is a writer's right
    }
    const auto take = [&](bool wanted, off_t byte) {
        return !wanted || lockBytes(fd_, F_RDLCK, byte, 1);
    };
    const bool claimed =
        take(has(access, Access::Read), kReaders) && take(has(access, Access::Write), kWriters) &&
        take(has(deny, Deny::Read), kDenyRead) && take(has(deny, Deny::Write), kDenyWrite);
    const bool conflict = !claimed ||
                          (has(access, Access::Read) && heldByOthers(fd_, kDenyRead, 1)) ||
                          (has(access, Access::Write) && heldByOthers(fd_, kDenyWrite, 1)) ||
                          (has(deny, Deny::Read) && heldByOthers(fd_, kReaders, 1)) ||
                          (has(deny, Deny::Write) && heldByOthers(fd_, kWriters, 1));
    if (conflict) {
        release();
        raiseError(err::PermissionDenied);
    }
}

ShareLock::~ShareLock() {
    release();
}

// Lets go of every claim of this opener at once; the descriptor stays its owner's.
void ShareLock::release() {
    if (fd_ >= 0)
        unlockBytes(fd_, kBase, 0);
    fd_ = -1;
    owned_.reset();
}

bool ShareLock::tryLockRecord(std::uint64_t key) {
    // Nobody can change a record through a descriptor that cannot write: nothing to exclude.
    return !writable_ ||
           lockBytes(fd_, F_WRLCK, kRecordBase + static_cast<off_t>(key % kRegionSize), 1);
}

void ShareLock::unlockRecord(std::uint64_t key) {
    unlockBytes(fd_, kRecordBase + static_cast<off_t>(key % kRegionSize), 1);
}

bool ShareLock::tryLockRange(std::uint64_t first, std::uint64_t count) {
    if (count == 0 || first >= kRegionSize)
        return true;
    count = std::min(count, kRegionSize - first);
    return lockBytes(fd_, writable_ ? F_WRLCK : F_RDLCK, kRangeBase + static_cast<off_t>(first),
                     static_cast<off_t>(count));
}

void ShareLock::unlockRange(std::uint64_t first, std::uint64_t count) {
    if (count == 0 || first >= kRegionSize)
        return;
    count = std::min(count, kRegionSize - first);
    unlockBytes(fd_, kRangeBase + static_cast<off_t>(first), static_cast<off_t>(count));
}

bool isFileOpen(const QString& hostPath) {
    const QString file = linkedFile(hostPath);
    const UniqueFd fd(openFileDescriptor(encoded(file), O_RDONLY | kOpenFlags));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return heldByOthers(fd.get(), kReaders, 2) || sqliteHoldsOpen(fd.get(), file);
}

void ensureNotOpen(const QString& hostPath) {
    if (isFileOpen(hostPath)) {
        raiseError(err::PermissionDenied);
    }
}

}  // namespace platform::files
