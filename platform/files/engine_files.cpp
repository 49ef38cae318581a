/*
 * Keeps one process-wide table, under a mutex, of the database files SQLite has open and of our
 * descriptors held back from closing. noteEngineFile and forgetEngineFile bracket each SQLite
 * connection. While a noted file or one of its companion files is the same file as a descriptor,
 * closeFileDescriptor parks that descriptor instead of closing it, and openFileDescriptor hands a
 * parked descriptor back out. forgetEngineFile closes the parked descriptors no longer covered.
 */
#include "platform/files/engine_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform::files {

namespace {

// Device and inode identify the file itself, so two paths to it, through links or different
// spellings, compare equal.
struct FileId {
    dev_t dev;
    ino_t ino;
    bool operator==(const FileId&) const = default;
};

struct EngineFile {
    int token;
    FileId id;
    QByteArray path;
};

struct KeptDescriptor {
    int fd;
    FileId id;
    int accessMode;
};

struct DescriptorTable {
    std::mutex mutex;
    std::vector<EngineFile> engineFiles;
    std::vector<KeptDescriptor> kept;
    int nextToken = 1;
};

DescriptorTable& descriptorTable() {
    static DescriptorTable t;
    return t;
}

bool idOf(int fd, FileId& id) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    id = {st.st_dev, st.st_ino};
    return true;
}

bool idAt(const QByteArray& path, FileId& id) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return false;
    id = {st.st_dev, st.st_ino};
    return true;
}

// Whether SQLite, through one of the files noted, may hold locks on the file id names.
bool engineHolds(const DescriptorTable& t, const FileId& id) {
    for (const EngineFile& f : t.engineFiles) {
        if (f.id == id)
            return true;
        for (const char* suffix : {"-shm", "-wal", "-journal"}) {
            FileId beside{};
            // Companion files are looked up by path at each call, so one created after the
            // database was opened is still found.
            if (idAt(f.path + suffix, beside) && beside == id)
                return true;
        }
    }
    return false;
}

void letGoOfLocks(int fd) {
    // A zeroed start with length 0 covers the whole file. F_OFD_SETLK drops only this descriptor's
    // own locks, not SQLite's POSIX ones.
    struct flock all {};
    all.l_type = F_UNLCK;
    all.l_whence = SEEK_SET;
    (void)::fcntl(fd, F_OFD_SETLK, &all);
}

}  // namespace

int noteEngineFile(int sqliteFd, const QByteArray& hostPath) {
    DescriptorTable& t = descriptorTable();
    const std::lock_guard<std::mutex> guard(t.mutex);
    // The token is used up even when fstat fails. 0, the failure result, is never a token, since
    // tokens start at 1.
    EngineFile file{t.nextToken++, {}, hostPath};
    if (!idOf(sqliteFd, file.id))
        return 0;
    t.engineFiles.push_back(file);
    return file.token;
}

void forgetEngineFile(int token) {
    DescriptorTable& t = descriptorTable();
    std::vector<int> closing;
    {
        const std::lock_guard<std::mutex> guard(t.mutex);
        std::erase_if(t.engineFiles, [token](const EngineFile& f) { return f.token == token; });
        std::erase_if(t.kept, [&](const KeptDescriptor& k) {
            if (engineHolds(t, k.id))
                return false;
            closing.push_back(k.fd);
            return true;
        });
    }
    // Closed after the lock is released, so close(2) runs without holding up other callers.
    for (const int fd : closing)
        ::close(fd);
}

int openFileDescriptor(const QByteArray& path, int flags) {
    DescriptorTable& t = descriptorTable();
    {
        const std::lock_guard<std::mutex> guard(t.mutex);
        FileId id{};
        // An opener that may create is always given a fresh descriptor.
        if (!t.kept.empty() && (flags & O_CREAT) == 0 && idAt(path, id)) {
            const auto it = std::find_if(t.kept.begin(), t.kept.end(), [&](const KeptDescriptor& k) {
                return k.id == id && k.accessMode == (flags & O_ACCMODE);
            });
            if (it != t.kept.end()) {
                const int fd = it->fd;
                t.kept.erase(it);
                (void)::lseek(fd, 0, SEEK_SET);  // as a fresh descriptor would be
                return fd;
            }
        }
    }
    return ::open(path.constData(), flags, 0666);
}

int closeFileDescriptor(int fd) {
    DescriptorTable& t = descriptorTable();
    {
        const std::lock_guard<std::mutex> guard(t.mutex);
        FileId id{};
        if (!t.engineFiles.empty() && idOf(fd, id) && engineHolds(t, id)) {
            letGoOfLocks(fd);
            t.kept.push_back({fd, id, ::fcntl(fd, F_GETFL) & O_ACCMODE});
            return 0;
        }
    }
    return ::close(fd);
}

}  // namespace platform::files
