#include "utilities/maintenance/database_copy.h"

#include "platform/dao/integrity.h"
#include "platform/dao/journal_files.h"
#include "platform/files/atomic_replace.h"
#include "platform/runtime/error.h"

namespace utilities {

namespace {

Outcome copyOver(const BackupPaths& paths, const platform::files::CopyCheck& check = {},
                 const platform::files::SourceCheck& sourceCheck = {}) {
    try {
        platform::files::copyFileAtomically(paths.source, paths.destination,
                                            platform::files::CopyFlush::Now, check, sourceCheck);
        return Outcome::done();
    } catch (const platform::RuntimeError& e) {
        return Outcome::of(e);
    }
}

}  // namespace

Outcome backUpDatabase(const BackupPaths& paths) {
    return copyOver(paths);
}

Outcome restoreDatabase(const BackupPaths& paths) {
    const auto sound = [&paths](const QString& hostFile) {
        platform::dao::requireSoundDatabaseFile(hostFile, paths.source);
    };
    // Only the back-up file is copied: with a journal or log beside it, SQLite would check (and
    // fold into the back-up) more than that.
    const auto soundSource = [&sound](const QString& hostSource) {
        if (platform::dao::hasJournalFiles(hostSource))
            return false;
        sound(hostSource);
        return true;
    };
    return copyOver(paths, sound, soundSource);
}

}  // namespace utilities
