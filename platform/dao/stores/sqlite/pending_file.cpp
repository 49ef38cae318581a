#include "platform/dao/stores/sqlite/pending_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "platform/dao/database_impl.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/engine_path.h"
#include "platform/dao/stores/sqlite/open_database.h"
#include "platform/files/atomic_replace.h"
#include "platform/files/paths.h"

namespace platform::dao {

namespace {

// Everything written is on disk before the file takes its final name.
void syncFile(const QString& host) {
    const int fd = ::open(QFile::encodeName(host).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Hidden beside the target, so that the rename stays on one file system; the process id keeps
// two programs filling the same target apart.
QString hiddenName(const QString& hostTarget) {
    const QFileInfo t(hostTarget);
    return t.absolutePath() + QStringLiteral("/.") + t.fileName() +
           QStringLiteral(".%1.partial").arg(QCoreApplication::applicationPid());
}

class PendingFile final : public PendingCatalogue {
  public:
    explicit PendingFile(const QString& hostTarget)
        : target_(hostTarget), hidden_(hiddenName(hostTarget)) {
        QFile::remove(hidden_);  // a leftover of this same process id, never of anyone else
        try {
            db_ = createDatabaseFile(files::toWindowsPath(hidden_));
            // The indexes are built after all the rows: SQLite sorts each one in temporary
            // storage, which kept in memory would grow with the number of rows.
            db_->db().exec(QStringLiteral("PRAGMA temp_store=FILE"));
            db_->db().exec(QStringLiteral("BEGIN"));
        } catch (...) {
            abandon();
            throw;
        }
    }
    ~PendingFile() override {
        if (!committed_)
            abandon();
    }

    const std::shared_ptr<DatabaseImpl>& database() const override { return db_; }

    void commit() override {
        commitAndClose(*db_);
        syncFile(hidden_);
        files::moveHostFile(hidden_, target_);
        committed_ = true;
    }

  private:
    void abandon() noexcept {
        try {
            if (db_)
                db_->close();  // what was not committed is rolled back
        } catch (...) {
            // The file goes all the same; the error that abandoned it is the one reported.
        }
        QFile::remove(hidden_);
    }

    const QString target_;
    const QString hidden_;
    std::shared_ptr<DatabaseImpl> db_;
    bool committed_ = false;
};

}  // namespace

std::unique_ptr<PendingCatalogue> createPendingFile(const QString& name) {
    const QString host = engineHostPath(name);
    if (host.isEmpty())
        raiseEngine(eng::FileNotFound, name);
    if (QFileInfo::exists(host))
        raiseEngine(eng::DatabaseExists, name);
    return std::make_unique<PendingFile>(host);
}

}  // namespace platform::dao
