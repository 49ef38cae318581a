/*
 * The constructor claims the target, on the path its links lead to, by share mode and SQLite
 * locks; holdNewFile adds SQLite locks on the new file; replaced deletes old journals only when
 * the target was a database.
 */
#include "platform/files/replace_claim.h"

#include <unistd.h>

#include <QFile>

#include "platform/files/linked_file.h"
#include "platform/runtime/error.h"

namespace platform::files {

ReplaceClaim::ReplaceClaim(const QString& hostTarget)
    : target_(linkedFile(hostTarget)),
      share_(hostTarget, Access::ReadWrite, Deny::ReadWrite) {
    sqlite_.emplace(target_);
    if (!sqlite_->held()) {
        raiseError(err::PermissionDenied);
    }
}

void ReplaceClaim::holdNewFile(const QString& hostNewFile) {
    newFile_.emplace(hostNewFile);
    if (!newFile_->held()) {
        raiseError(err::PermissionDenied);
    }
}

void ReplaceClaim::replaced() const {
    if (!sqlite_->isDatabase()) {
        return;  // names like these beside any other file are somebody's own files
    }
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        ::unlink(QFile::encodeName(target_ + QLatin1String(journal)).constData());
    }
}

}  // namespace platform::files
