#include "utilities/maintenance/server_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/dao/catalogue_copy.h"
#include "platform/dao/database.h"
#include "platform/dao/db_engine.h"
#include "platform/dao/location.h"
#include "platform/dao/store/pending_catalogue.h"
#include "platform/dao/store/store.h"
#include "platform/dao/stores/sqlite/integrity.h"
#include "platform/files/linked_file.h"
#include "platform/files/paths.h"
#include "platform/files/work_file.h"
#include "platform/runtime/error.h"
#include "platform/settings/installation_settings.h"
#include "utilities/maintenance/server_catalogue.h"

namespace utilities {

namespace dao = platform::dao;
namespace files = platform::files;

namespace {

// The source as it stands, read only. A back-up file is first checked whole, as a file restore
// checks it: the engine opens a file whose damage lies in pages it has not read yet.
dao::Database openSource(const QString& source) {
    if (!platform::dao::isServerLocation(source))
        dao::requireSoundDatabaseFile(files::toHostPath(source), source);
    return dao::DBEngine::instance().Workspaces(0).OpenDatabase(source, false, true);
}

void copyInto(dao::Database& from, dao::PendingCatalogue& into) {
    dao::copyCatalogue(*from.impl(), *into.database());
    into.commit();
}

// The folder server back-ups go to is the installation's: made on first use, unlike the
// BackupDB folder beside a database file, which whoever made the database made with it.
void makeServerBackupFolder(const QString& hostDestination) {
    const QString folder = QFileInfo(hostDestination).absolutePath();
    const QString ours =
        QDir(platform::settings::backupFolder()).filePath(QStringLiteral("BackupDB"));
    if (QDir::cleanPath(folder) == QDir::cleanPath(ours))
        QDir().mkpath(folder);
}

void copyIntoFile(dao::Database& from, const QString& destination,
                  const files::BeforeReplace& beforeReplace) {
    const QString given = files::toHostPath(destination);
    makeServerBackupFolder(given);
    if (!QFileInfo(QFileInfo(given).absolutePath()).isDir())
        platform::raiseError(platform::err::PathNotFound);
    // A back-up behind a link another user planted is refused before anything is written
    // beside it, or kept as an earlier generation under a name of ours.
    const QString hostDestination = files::linkedFileToWrite(given);
    files::WorkFileName work(QFileInfo(hostDestination).absolutePath());
    const QString workPath = files::toWindowsPath(work.hostPath());
    copyInto(from, *dao::storeFor(workPath).createPending(workPath));
    dao::requireSoundDatabaseFile(work.hostPath(), destination);
    // The server decides who may read the catalogue; its copy is its owner's alone (a back-up
    // replaced keeps the mode of the one it replaces).
    QFile::setPermissions(work.hostPath(), QFile::ReadOwner | QFile::WriteOwner);
    if (beforeReplace && QFileInfo::exists(hostDestination))
        beforeReplace(hostDestination);
    files::replaceHostFile(work.hostPath(), hostDestination);
    work.keep();
}

}  // namespace

bool involvesServer(const BackupPaths& paths) {
    return platform::dao::isServerLocation(paths.source) ||
           platform::dao::isServerLocation(paths.destination);
}

Outcome copyServerCatalogue(const BackupPaths& paths, const files::BeforeReplace& beforeReplace) {
    try {
        dao::Database from = openSource(paths.source);
        if (platform::dao::isServerLocation(paths.destination))
            copyInto(from, *dao::storeFor(paths.destination).replacePending(paths.destination));
        else
            copyIntoFile(from, paths.destination, beforeReplace);
        from.Close();
        return Outcome::done();
    } catch (const platform::RuntimeError& e) {
        return Outcome::of(e);
    }
}

}  // namespace utilities
