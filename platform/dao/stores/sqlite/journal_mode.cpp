#include "platform/dao/stores/sqlite/journal_mode.h"

#include <sys/vfs.h>

#include <QFile>
#include <QFileInfo>
#include <array>

#include "platform/dao/engine_errors.h"
#include "platform/dao/stores/sqlite/sqlite_connection.h"
#include "platform/runtime/error.h"
#include "platform/settings/installation_settings.h"

namespace platform::dao {

namespace {

// statfs f_type values of the file systems that other machines share.
constexpr std::array<unsigned long, 17> kNetworkTypes = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x65735546,  // FUSE (sshfs, glusterfs, virtiofs, ...)
    0x01021997,  // 9P
    0x00C36400,  // Ceph
    0x5346414F,  // AFS
    0x6B414653,  // kAFS
    0x73757245,  // Coda
    0x564C,      // NCP
    0x7461636F,  // OCFS2
    0x01161970,  // GFS2
    0x0BD00BD0,  // Lustre
    0x20030528,  // OrangeFS
    0x47504653,  // GPFS
    0x786F4256,  // VirtualBox shared folders
};

}  // namespace

bool isNetworkFileSystem(long fsType) {
    const auto type = static_cast<unsigned long>(fsType) & 0xFFFFFFFFul;
    for (const unsigned long network : kNetworkTypes) {
        if (type == network)
            return true;
    }
    return false;
}

JournalMode journalModeFor(const QString& forced, long fsType) {
    if (forced.compare(QLatin1String("WAL"), Qt::CaseInsensitive) == 0)
        return JournalMode::Wal;
    if (forced.compare(QLatin1String("Rollback"), Qt::CaseInsensitive) == 0)
        return JournalMode::Rollback;
    return isNetworkFileSystem(fsType) ? JournalMode::Rollback : JournalMode::Wal;
}

JournalMode journalModeFor(const QString& hostPath) {
    struct statfs fs {};
    // The folder decides: the file itself may not exist yet.
    const QString folder = QFileInfo(hostPath).absolutePath();
    const long type = ::statfs(QFile::encodeName(folder).constData(), &fs) == 0 ? fs.f_type : 0;
    return journalModeFor(settings::installationSetting(QStringLiteral("JournalMode")), type);
}

void applyJournalMode(Connection& connection, const QString& hostPath) {
    // DELETE, not TRUNCATE: a closed database is one file with nothing beside it.
    const QString pragma = journalModeFor(hostPath) == JournalMode::Wal
                               ? QStringLiteral("PRAGMA journal_mode=WAL")
                               : QStringLiteral("PRAGMA journal_mode=DELETE");
    try {
        connection.exec(pragma);
    } catch (const RuntimeError& e) {
        // Busy: another connection holds the database. Read only: this user may not change it.
        if (e.number() != eng::RecordLocked && e.number() != eng::ReadOnly)
            throw;
    }
}

bool usesWriteAheadLog(Connection& connection) {
    auto mode = connection.cached(QStringLiteral("PRAGMA journal_mode"));
    return mode->step() &&
           mode->column(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

}  // namespace platform::dao
