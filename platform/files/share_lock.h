#pragma once
// Windows share modes between openers, in one process or many, on one machine or on several that
// mount the same folder. Each file that is open through this layer (or through the database
// engine) has a lock file of its own beside it, hidden and named after it (lockFilePath); openers
// hold open-file-description locks on it. The last opener removes it again. The data file itself
// is never locked or even opened here: SQLite guards databases with POSIX locks that any close()
// of the same file in this process would silently drop.
#include <QString>
#include <cstdint>

namespace platform::files {

enum class Access { Read = 1, Write = 2, ReadWrite = 3 };
// What this opener denies to others: Shared, Lock Read, Lock Write, Lock Read Write.
enum class Deny { None = 0, Read = 1, Write = 2, ReadWrite = 3 };

class ShareLock {
public:
    // Claims a share mode on the existing file at hostPath. Raises RuntimeError 70 when another
    // opener denies this access or holds an access this opener denies, when the claim cannot be
    // decided within a few seconds, or when the lock file cannot be made or is not to be trusted
    // (a link, another user's file); 53 when the file is gone. A shared read needs no lock file:
    // where none can be made it goes on without one.
    ShareLock(const QString& hostPath, Access access, Deny deny);
    ~ShareLock();
    ShareLock(const ShareLock&) = delete;
    ShareLock& operator=(const ShareLock&) = delete;

    // Exclusive locks on a record of the file (any 64-bit key), held by this opener against
    // every other opener. tryLockRecord is false when another opener holds the key.
    bool tryLockRecord(std::uint64_t key);
    void unlockRecord(std::uint64_t key);

    // Byte range locks in the file's own region, for the file-number API's Lock statement.
    bool tryLockRange(std::uint64_t first, std::uint64_t count);
    void unlockRange(std::uint64_t first, std::uint64_t count);

private:
    void open(const QString& hostPath, Access access, Deny deny);
    void release();

    int fd_ = -1;
    QString lockPath_;
};

// True while any opener, in this process or another, on this machine or another, has the file
// open; for a database that includes any program that holds it open through SQLite. Copy,
// delete and rename refuse such a file with error 70.
bool isFileOpen(const QString& hostPath);
// Raises RuntimeError 70 when isFileOpen(hostPath).
void ensureNotOpen(const QString& hostPath);

// The lock file of the file at hostPath (symbolic links of the file resolved): ".NAME.lock" in
// the file's own folder.
QString lockFilePath(const QString& hostPath);

}  // namespace platform::files
