#pragma once
// Files this process has open through SQLite, and the descriptors of ours that name them.
// SQLite guards a database with POSIX locks, and closing any descriptor of that file (or of its
// shared-memory file) in the same process silently drops those locks: another program may then
// write under a reader, or two writers may meet. So while SQLite has a file open here, every
// descriptor of ours that names it, or its -shm, -wal or -journal beside it, is kept open once
// its owner is done with it, its own locks let go, and is closed only after SQLite's last
// connection to the file is gone. A kept descriptor is lent again to the next opener of the
// same file, so asking the same file often keeps no more descriptors than are used at once.
#include <QByteArray>

namespace platform::files {

// Called with the descriptor SQLite opened for a database at hostPath, right after the open;
// the token is given back once SQLite has closed the connection.
int noteEngineFile(int sqliteFd, const QByteArray& hostPath);
void forgetEngineFile(int token);

// Opens path (open(2)'s flags) or lends a kept descriptor of the same file opened the same way.
int openFileDescriptor(const QByteArray& path, int flags);
// Closes fd, or keeps it as described above. Returns close(2)'s result (0 when kept).
int closeFileDescriptor(int fd);

}  // namespace platform::files
