#pragma once
// Holds a file against every opener while another file is renamed into its place: our own
// openers through its share-mode claim, programs that hold it through SQLite through SQLite's
// own locks. The new file is held through SQLite's locks too from just before the rename until
// the old file's journals are gone, so nobody can start a journal of the new file in between.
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

    // Right before hostNewFile is renamed over the target; 70 when a program holds it.
    void holdNewFile(const QString& hostNewFile);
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
    std::optional<SqliteLockout> newFile_;
};

}  // namespace platform::files
