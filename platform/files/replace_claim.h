#pragma once
// Holds a file against every opener while another file is renamed into its place: our own
// openers through its lock file (which is named after the file, so the claim covers the new
// file as well), programs that hold it through SQLite through SQLite's own locks.
#include <QString>
#include <optional>

#include "platform/files/share_lock.h"
#include "platform/files/sqlite_locks.h"

namespace platform::files {

class ReplaceClaim {
  public:
    // Raises RuntimeError 70 when the file at hostTarget is open anywhere.
    explicit ReplaceClaim(const QString& hostTarget);
    ReplaceClaim(const ReplaceClaim&) = delete;
    ReplaceClaim& operator=(const ReplaceClaim&) = delete;

    // Once the new file has the name: a journal of the old file that a killed program left
    // beside it belongs to content that is gone and must never be played into the new file.
    void replaced() const;
    // Before the new file is written: the old file's pages in memory are of no more use, and
    // freed first they leave that memory to the new file instead of it taking as much again.
    void forgetCachedPages() const { sqlite_->forgetCachedPages(); }

  private:
    QString target_;
    ShareLock share_;
    std::optional<SqliteLockout> sqlite_;
};

}  // namespace platform::files
