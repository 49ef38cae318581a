#pragma once
// Windows share modes between openers, in one process or many, on one machine or on several that
// mount the same folder. A claim is a set of open-file-description locks on the file itself, in
// a region far above anything SQLite or a program's own byte locks use (from 2^62 up): every
// opener that can open the file sees them, and nothing beside the file can be made, linked or
// removed to fool or block an opener. The locks belong to the descriptor they are taken
// through and end with it, so a killed opener leaves no claim behind.
// Only openers reach them: whoever cannot open the file cannot claim it. Denying others is a
// writer's right, so the denials of an opener that cannot write are not taken.
#include <QString>
#include <cstdint>

#include "platform/files/unique_fd.h"

namespace platform::files {

enum class Access { Read = 1, Write = 2, ReadWrite = 3 };
// What this opener denies to others: Shared, Lock Read, Lock Write, Lock Read Write.
enum class Deny { None = 0, Read = 1, Write = 2, ReadWrite = 3 };

class ShareLock {
public:
    // Claims a share mode through fd, a descriptor of the file that the caller keeps open for
    // longer than this claim (the database engine passes the one SQLite holds, so that no
    // other descriptor of a database is ever opened for its claims). A descriptor that cannot
    // write claims reading only. Raises RuntimeError 70 when another opener denies this access
    // or holds an access this opener denies.
    ShareLock(int fd, Access access, Deny deny);
    // The same through a descriptor of its own, held as long as the claim: 53 when the file is
    // gone, 75 when a writer may not write it or it is not a regular file.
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
    void claim(Access access, Deny deny);
    void release();

    UniqueFd owned_;
    int fd_ = -1;
    bool writable_ = false;
};

// True while any opener, in this process or another, on this machine or another, has the file
// open; for a database that includes any program that holds it open through SQLite. Copy,
// delete and rename refuse such a file with error 70.
bool isFileOpen(const QString& hostPath);
// Raises RuntimeError 70 when isFileOpen(hostPath).
void ensureNotOpen(const QString& hostPath);

// The lock file that earlier versions kept beside a file (".NAME.lock"); it decides nothing
// any more, and one of ours that nobody holds is removed when the file is next claimed.
QString lockFilePath(const QString& hostPath);
void removeOldLockFile(const QString& hostPath);

}  // namespace platform::files
