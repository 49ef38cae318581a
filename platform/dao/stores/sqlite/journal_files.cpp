/*
 * The NewJournalFiles constructor must run before the open it guards, so that remove() can tell
 * the files that open made from the ones already there.
 */
#include "platform/dao/stores/sqlite/journal_files.h"

#include <QFile>
#include <QFileInfo>

namespace platform::dao {

bool hasJournalFiles(const QString& hostDatabase) {
    return QFileInfo::exists(hostDatabase + QStringLiteral("-wal")) ||
           QFileInfo::exists(hostDatabase + QStringLiteral("-journal"));
}

NewJournalFiles::NewJournalFiles(const QString& hostDatabase)
    : wal_(hostDatabase + QStringLiteral("-wal")),
      shm_(hostDatabase + QStringLiteral("-shm")),
      walExisted_(QFileInfo::exists(wal_)),
      shmExisted_(QFileInfo::exists(shm_)) {}

void NewJournalFiles::remove() const {
    // Only a log this open made and left empty goes; a missing log reads as size 0, and its remove
    // simply fails.
    if (!walExisted_ && QFileInfo(wal_).size() == 0) {
        QFile::remove(wal_);
    }
    // The index of a log that is kept stays with it.
    if (!shmExisted_ && !QFileInfo::exists(wal_)) {
        QFile::remove(shm_);
    }
}

}  // namespace platform::dao
