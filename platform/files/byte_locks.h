#pragma once
// Open-file-description locks on byte ranges of an open file. They belong to the open file
// description, not to the process: two openers in one process exclude each other as two
// processes do, and closing some other descriptor of the same file drops nothing. They meet
// SQLite's POSIX locks on the same bytes, and reach the server of a network file system.
#include <sys/types.h>

namespace platform::files {

// len 0: from start to the end of every possible file. Never waits.
bool lockBytes(int fd, short type, off_t start, off_t len);
void unlockBytes(int fd, off_t start, off_t len);
// Retries for at most waitMs: a lock that stays taken longer is somebody's claim, answered as
// such, never waited for without end.
bool lockBytesWithin(int fd, short type, off_t start, off_t len, int waitMs);
// True when another open file description (of this process or another) holds a lock that meets
// a write lock on the range, or when that cannot be asked.
bool heldByOthers(int fd, off_t start, off_t len);

}  // namespace platform::files
