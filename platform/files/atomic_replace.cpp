#include "platform/files/atomic_replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <future>
#include <optional>

#include <vector>

#include "platform/files/file_system.h"
#include "platform/files/host_errors.h"
#include "platform/files/host_name.h"
#include "platform/files/kept_attributes.h"
#include "platform/files/linked_file.h"
#include "platform/files/paths.h"
#include "platform/files/regular_file.h"
#include "platform/files/replace_claim.h"
#include "platform/files/same_file.h"
#include "platform/files/share_lock.h"
#include "platform/files/unique_fd.h"
#include "platform/files/work_file.h"
#include "platform/runtime/error.h"

namespace platform::files {

namespace {

QString folderOf(const QString& hostPath) {
    return QFileInfo(hostPath).absolutePath();
}

// A rename is durable only once the folder that holds the name is on disk.
void syncFolder(const QString& folder) {
    const UniqueFd fd(::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid() && ::fsync(fd.get()) != 0 && errno != EINVAL) {
        raiseHostError(errno, folder);
    }
}

void syncFile(int fd, const QString& hostPath) {
    if (::fsync(fd) != 0) {
        raiseHostError(errno, hostPath);
    }
}

// A target may be replaced when it is a regular file, nobody has it open and it is not
// read-only. The claim is held until the rename is done, so that nobody opens it in between.
// Returns the target's status, for the replacement to keep; none for a new file.
std::optional<struct stat> claimReplaceable(const QString& hostTarget,
                                            std::optional<ReplaceClaim>& claim) {
    struct stat st {};
    if (::stat(encoded(hostTarget).constData(), &st) != 0) {
        return std::nullopt;  // a new file: the folder errors come from creating it
    }
    if (!S_ISREG(st.st_mode) || isReadOnlyHostFile(hostTarget)) {
        raiseError(err::PathFileAccessError);
    }
    claim.emplace(hostTarget);
    return st;
}

// A work file that a copy writes, deleted again unless it was put in place.
class TemporaryFile {
  public:
    explicit TemporaryFile(const QString& folder) {
        removeAbandonedWorkFiles(folder);
        QByteArray name = workFileTemplate(folder);
        fd_.reset(::mkostemp(name.data(), O_CLOEXEC));
        if (!fd_.valid()) {
            raiseHostError(errno, folder + QStringLiteral("/.~melodrome"));
        }
        path_ = QFile::decodeName(name);
        // Marks the temporary as in use for as long as this copy runs.
        try {
            held_.emplace(path_, Access::Write, Deny::None);
        } catch (...) {
            ::unlink(name.constData());
            throw;
        }
    }
    ~TemporaryFile() {
        if (!path_.isEmpty()) {
            ::unlink(encoded(path_).constData());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_.get(); }
    const QString& path() const { return path_; }
    // Closes the descriptor, reporting a late write error (some file systems report there).
    void close() {
        if (::close(fd_.release()) != 0) {
            raiseHostError(errno, path_);
        }
    }
    void keep() { path_.clear(); }

  private:
    UniqueFd fd_;
    QString path_;
    std::optional<ShareLock> held_;
};

// Starts writing a flushed copy to disk while the copy goes on, so that the final flush has
// little left to wait for. Only a hint: a write error still surfaces at that flush.
class EarlyWriteback {
  public:
    EarlyWriteback(int fd, CopyFlush flush) : fd_(fd), enabled_(flush == CopyFlush::Now) {}
    void copied(off_t bytes) {
        done_ += bytes;
        if (enabled_ && done_ - started_ >= kStep) {
            (void)::sync_file_range(fd_, started_, done_ - started_, SYNC_FILE_RANGE_WRITE);
            started_ = done_;
        }
    }

  private:
    static constexpr off_t kStep = 64 << 20;
    int fd_;
    bool enabled_;
    off_t done_ = 0;
    off_t started_ = 0;
};

// Lets the kernel copy (no round trip through this process, as cp does); false when this pair
// of files cannot be copied that way, with what was copied so far kept and the offsets moved.
bool copyInKernel(int in, const QString& source, int out, const QString& target,
                  EarlyWriteback& writeback) {
    for (;;) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, 64 << 20, 0);
        if (copied > 0) {
            writeback.copied(copied);
            continue;
        }
        if (copied == 0) {
            return true;
        }
        switch (errno) {
            case EINTR:
                continue;
            case EXDEV:
            case ENOSYS:
            case EINVAL:
            case EOPNOTSUPP:
                return false;
            default: {
                // A failing write is the target's fault (a full disk); anything else the source's.
                const int error = errno;
                raiseHostError(
                    error, error == ENOSPC || error == EFBIG || error == EDQUOT ? target : source);
            }
        }
    }
}

void copyBytes(int in, const QString& source, int out, const QString& target, CopyFlush flush) {
    EarlyWriteback writeback(out, flush);
    if (copyInKernel(in, source, out, target, writeback)) {
        return;
    }
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            raiseHostError(errno, source);
        }
        if (got == 0) {
            return;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                raiseHostError(errno, target);
            }
            done += put;
        }
        writeback.copied(got);
    }
}

// The file a copy replaces: its path and status.
struct Replaced {
    QString path;
    struct stat status;
};

// The same file as when the copy began, with the same bytes as far as the file system can tell.
bool unchanged(const struct stat& before, const struct stat& now) {
    return sameFile(before, now) && before.st_size == now.st_size &&
           before.st_mtim.tv_sec == now.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == now.st_mtim.tv_nsec &&
           before.st_ctim.tv_sec == now.st_ctim.tv_sec &&
           before.st_ctim.tv_nsec == now.st_ctim.tv_nsec;
}

// Whether the source check passed on the file that was copied: the open source and the file its
// path names now are the one the copy began with, unchanged.
bool sourceCheckStands(std::future<bool>& passed, const QString& source, int in,
                       const struct stat& before) {
    if (!passed.valid() || !passed.get()) {
        return false;
    }
    struct stat opened {};
    struct stat named {};
    return ::fstat(in, &opened) == 0 && ::stat(encoded(source).constData(), &named) == 0 &&
           unchanged(before, opened) && unchanged(before, named);
}

// Copies source into a new temporary file in folder, flushed unless deferred, with the owner,
// mode and attributes of the file it is to replace, or else the source's permissions. The
// checks are described with CopyCheck; the caller puts the copy in place.
void copyIntoTemporary(const QString& source, TemporaryFile& temp, CopyFlush flush,
                       const std::optional<Replaced>& replaced = std::nullopt,
                       const CopyCheck& check = {}, const SourceCheck& sourceCheck = {}) {
    const UniqueFd in = openRegularFile(source, O_RDONLY);
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) {
        raiseHostError(errno, source);
    }
    // A source check that cannot pass only means the copy is checked instead.
    std::future<bool> sourcePassed;
    if (check && sourceCheck) {
        sourcePassed = std::async(std::launch::async, [&sourceCheck, &source] {
            try {
                return sourceCheck(source);
            } catch (const RuntimeError&) {
                return false;
            }
        });
    }
    copyBytes(in.get(), source, temp.fd(), temp.path(), flush);
    if (replaced) {
        keepAttributes(temp.fd(), temp.path(), replaced->path, replaced->status);
    } else {
        ::fchmod(temp.fd(), st.st_mode & 07777);
    }
    // The flush goes on while the source check ends. Only when it cannot stand for the copy
    // is the copy checked, after the flush.
    if (flush == CopyFlush::Now) {
        syncFile(temp.fd(), temp.path());
    }
    if (check && !sourceCheckStands(sourcePassed, source, in.get(), st)) {
        check(temp.path());
    }
    temp.close();
}

// What a copy asks of its source and destination before its first byte: the source there and
// open nowhere, the destination replaceable (claimed until released). Returns what is replaced.
std::optional<Replaced> claimCopy(const QString& hostSource, const QString& hostDestination,
                                  std::optional<ReplaceClaim>& claim) {
    struct stat st {};
    if (::stat(encoded(hostSource).constData(), &st) != 0) {
        raiseHostError(errno, hostSource);
    }
    ensureNotOpen(hostSource);
    if (const std::optional<struct stat> target = claimReplaceable(hostDestination, claim)) {
        return Replaced{hostDestination, *target};
    }
    return std::nullopt;
}

// Asks the file system for size bytes in the temporary file, as the copy would take them: a
// full disk or quota answers as it would to the copy's writes. A file system that cannot
// reserve space is asked how much it has free.
void reserveSpace(const TemporaryFile& temp, off_t size) {
    if (size == 0) {
        return;
    }
    // fallocate(2), not posix_fallocate: where the file system cannot reserve, the latter
    // writes into every block, which is the very cost this check spares.
    int result = 0;
    do {
        result = ::fallocate(temp.fd(), 0, 0, size);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return;
    }
    if (errno != EOPNOTSUPP && errno != EINVAL && errno != ENOSYS) {
        raiseHostError(errno, temp.path());
    }
    struct statvfs fs {};
    if (::fstatvfs(temp.fd(), &fs) == 0 &&
        static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize <
            static_cast<unsigned long long>(size)) {
        raiseHostError(ENOSPC, temp.path());
    }
}

}  // namespace

void replaceHostFile(const QString& newHostFile, const QString& givenTarget) {
    const QString hostTarget = linkedFileToWrite(givenTarget);
    std::optional<ReplaceClaim> claim;
    {
        // Checked before the file is opened: a database open elsewhere in this process must not
        // be opened and closed here, which would drop SQLite's locks on it.
        ensureNotOpen(newHostFile);
        const std::optional<struct stat> target = claimReplaceable(hostTarget, claim);
        const UniqueFd fd = openRegularFile(newHostFile, O_RDONLY);
        if (target) {
            keepAttributes(fd.get(), newHostFile, hostTarget, *target);
        }
        syncFile(fd.get(), newHostFile);
    }
    if (claim) {
        claim->holdNewFile(newHostFile);
    }
    if (::rename(encoded(newHostFile).constData(), encoded(hostTarget).constData()) == 0) {
        if (claim) {
            claim->replaced();
        }
        syncFolder(folderOf(hostTarget));
        if (folderOf(newHostFile) != folderOf(hostTarget)) {
            syncFolder(folderOf(newHostFile));
        }
        return;
    }
    if (errno != EXDEV) {
        raiseHostError(errno, hostTarget);
    }
    claim.reset();  // the copy claims the target itself
    copyHostFileAtomically(newHostFile, hostTarget);
    if (::unlink(encoded(newHostFile).constData()) != 0) {
        raiseHostError(errno, newHostFile);
    }
    syncFolder(folderOf(newHostFile));
}

void checkHostCopy(const QString& hostSource, const QString& givenDestination) {
    const QString hostDestination = linkedFileToWrite(givenDestination);
    std::optional<ReplaceClaim> claim;
    claimCopy(hostSource, hostDestination, claim);
    TemporaryFile temp(folderOf(hostDestination));
    const UniqueFd in = openRegularFile(hostSource, O_RDONLY);
    struct stat st {};
    char first = 0;
    if (::fstat(in.get(), &st) != 0 || ::pread(in.get(), &first, 1, 0) < 0) {
        raiseHostError(errno, hostSource);
    }
    reserveSpace(temp, st.st_size);
}

void copyHostFileAtomically(const QString& hostSource, const QString& givenDestination,
                            CopyFlush flush, const CopyCheck& check, const SourceCheck& sourceCheck,
                            const BeforeReplace& beforeReplace) {
    const QString hostDestination = linkedFileToWrite(givenDestination);
    std::optional<ReplaceClaim> claim;
    const std::optional<Replaced> replaced = claimCopy(hostSource, hostDestination, claim);
    TemporaryFile temp(folderOf(hostDestination));
    if (claim) {
        claim->forgetCachedPages();
    }
    copyIntoTemporary(hostSource, temp, flush, replaced, check, sourceCheck);
    if (replaced && beforeReplace) {
        beforeReplace(hostDestination);
    }
    if (claim) {
        claim->holdNewFile(temp.path());
    }
    if (::rename(encoded(temp.path()).constData(), encoded(hostDestination).constData()) != 0) {
        raiseHostError(errno, hostDestination);
    }
    temp.keep();
    if (claim) {
        claim->replaced();
    }
    if (flush == CopyFlush::Now) {
        syncFolder(folderOf(hostDestination));
    }
}

void moveHostFile(const QString& hostFrom, const QString& hostTo) {
    if (::renameat2(AT_FDCWD, encoded(hostFrom).constData(), AT_FDCWD, encoded(hostTo).constData(),
                    RENAME_NOREPLACE) == 0) {
        syncFolder(folderOf(hostTo));
        return;
    }
    if (errno == EINVAL && !QFileInfo::exists(hostTo)) {
        // A file system without no-replace renames.
        if (::rename(encoded(hostFrom).constData(), encoded(hostTo).constData()) == 0) {
            syncFolder(folderOf(hostTo));
            return;
        }
    }
    if (errno != EXDEV) {
        raiseHostError(errno, hostTo);
    }
    if (QFileInfo(hostFrom).isDir()) {
        raiseError(err::RenameAcrossDrives);
    }
    TemporaryFile temp(folderOf(hostTo));
    copyIntoTemporary(hostFrom, temp, CopyFlush::Now);
    // link() never replaces: the target name is claimed atomically.
    if (::link(encoded(temp.path()).constData(), encoded(hostTo).constData()) != 0) {
        raiseHostError(errno, hostTo);
    }
    syncFolder(folderOf(hostTo));
    if (::unlink(encoded(hostFrom).constData()) != 0) {
        raiseHostError(errno, hostFrom);
    }
    syncFolder(folderOf(hostFrom));
}

void replaceFile(const QString& newFile, const QString& target) {
    replaceHostFile(toHostPath(newFile), toHostPath(target));
}

void checkFileCopy(const QString& source, const QString& destination) {
    checkHostCopy(toHostPath(source), toHostPath(destination));
}

void copyFileAtomically(const QString& source, const QString& destination, CopyFlush flush,
                        const CopyCheck& check, const SourceCheck& sourceCheck,
                        const BeforeReplace& beforeReplace) {
    copyHostFileAtomically(toHostPath(source), toHostPath(destination), flush, check, sourceCheck,
                           beforeReplace);
}

}  // namespace platform::files
