#include "utilities/maintenance/database_copy.h"

#include "platform/dao/integrity.h"
#include "platform/files/atomic_replace.h"
#include "platform/runtime/error.h"

namespace utilities {

namespace {

Outcome copyOver(const BackupPaths& paths, const platform::files::CopyCheck& check) {
    try {
        platform::files::copyFileAtomically(paths.source, paths.destination,
                                            platform::files::CopyFlush::Now, check);
        return Outcome::done();
    } catch (const platform::RuntimeError& e) {
        return Outcome::of(e);
    }
}

}  // namespace

Outcome backUpDatabase(const BackupPaths& paths) {
    return copyOver(paths, {});
}

Outcome restoreDatabase(const BackupPaths& paths) {
    return copyOver(paths, [&paths](const QString& hostCopy) {
        platform::dao::requireSoundDatabaseFile(hostCopy, paths.source);
    });
}

}  // namespace utilities
