#pragma once
// SQLite's own locks, as every program that opens a database through SQLite takes them: a
// foreign program (the sqlite3 shell, a database browser, a script) counts as an opener too.
// In WAL mode every open connection holds a shared lock on the shared-memory file beside the
// database for as long as it is open; in rollback mode a connection holds locks on the database
// file only while it reads or writes, so an idle one cannot be seen by anybody.
#include <QString>

#include "platform/files/unique_fd.h"

namespace platform::files {

// True when some connection, of this process or another, holds one of SQLite's locks on the
// database at hostPath (a file that no SQLite program opened has none). The descriptors it asks
// through are closed as engine_files.h says, so a connection of this process keeps its locks.
bool sqliteHoldsOpen(const QString& hostPath);
// The same through databaseFd, a descriptor of that database already open for reading.
bool sqliteHoldsOpen(int databaseFd, const QString& hostPath);

// Takes SQLite's locks on the database at hostPath against every connection, as a writer
// about to replace it: while held, no SQLite connection can start reading or writing it.
// held() is false when another connection holds a lock.
class SqliteLockout {
  public:
    explicit SqliteLockout(const QString& hostPath);
    bool held() const { return held_; }
    // True when the file starts as every SQLite database does.
    bool isDatabase() const;
    // Lets the system forget the file's pages held in memory (a file about to be replaced).
    void forgetCachedPages() const;

  private:
    UniqueFd database_;
    UniqueFd shm_;
    bool held_ = false;
};

}  // namespace platform::files
