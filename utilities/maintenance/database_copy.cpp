#include "utilities/maintenance/database_copy.h"

#include "platform/dao/stores/sqlite/integrity.h"
#include "platform/dao/stores/sqlite/journal_files.h"
#include "platform/files/atomic_replace.h"
#include "platform/files/generations.h"
#include "platform/runtime/error.h"
#include "platform/settings/installation_settings.h"
#include "utilities/maintenance/server_copy.h"

namespace utilities {

namespace files = platform::files;

namespace {

// Copies the source over the destination only when the copy is a sound database of the engine.
// The source is checked while it is copied; only when that cannot stand for the copy (the
// source changed, or has a journal or log beside it, which SQLite would check and fold into it
// as well) is the copy checked after. Whatever is refused, the destination stays as it was.
Outcome copySoundDatabase(const BackupPaths& paths, const files::CopyCheck& sound,
                          const files::BeforeReplace& beforeReplace = {}) {
    const auto soundSource = [&sound](const QString& hostSource) {
        if (platform::dao::hasJournalFiles(hostSource))
            return false;
        sound(hostSource);
        return true;
    };
    try {
        files::copyFileAtomically(paths.source, paths.destination, files::CopyFlush::Now, sound,
                                  soundSource, beforeReplace);
        return Outcome::done();
    } catch (const platform::RuntimeError& e) {
        return Outcome::of(e);
    }
}

}  // namespace

Outcome backUpDatabase(const BackupPaths& paths) {
    // A damaged database makes a damaged back-up: the one copy kept against damage would be
    // lost to it. The user is told what to do instead.
    const auto sound = [&paths](const QString& hostFile) {
        try {
            platform::dao::requireSoundDatabaseFile(hostFile, paths.source);
        } catch (const platform::RuntimeError& e) {
            if (!platform::dao::isDamage(e))
                throw;
            platform::raiseError(
                e.number(),
                e.description() + QStringLiteral(" Repair it first, then back it up; the "
                                                 "existing back-up is kept as it was."),
                e.source());
        }
    };
    const int generations = platform::settings::backupGenerations();
    const auto keepGenerations = [generations](const QString& hostBackup) {
        files::keepEarlierGenerations(hostBackup, generations);
    };
    if (involvesServer(paths))
        return copyServerCatalogue(paths, keepGenerations);
    return copySoundDatabase(paths, sound, keepGenerations);
}

Outcome restoreDatabase(const BackupPaths& paths) {
    if (involvesServer(paths))
        return copyServerCatalogue(paths);
    return copySoundDatabase(paths, [&paths](const QString& hostFile) {
        platform::dao::requireSoundDatabaseFile(hostFile, paths.source);
    });
}

}  // namespace utilities
