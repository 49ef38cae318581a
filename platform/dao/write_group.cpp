#include "platform/dao/write_group.h"

#include "platform/dao/sqlite_db.h"

namespace platform::dao {

namespace {
constexpr int kGroupCount = 10000;
constexpr qint64 kGroupMillis = 500;

QString savepointName(int depth) { return QStringLiteral("dao_t%1").arg(depth); }
}  // namespace

void WriteGroup::begin() {
    if (!groupOpen_ && !db_.inTransaction()) {
        db_.cached(QStringLiteral("BEGIN"))->step();
        groupOpen_ = true;
        pending_ = 0;
        started_.start();
    }
    ++depth_;
    db_.cached(QStringLiteral("SAVEPOINT ") + savepointName(depth_))->step();
}

void WriteGroup::commit() {
    db_.cached(QStringLiteral("RELEASE ") + savepointName(depth_))->step();
    --depth_;
    if (depth_ == 0) {
        ++pending_;
        maybeFlush();
    }
}

void WriteGroup::rollback() {
    db_.cached(QStringLiteral("ROLLBACK TO ") + savepointName(depth_))->step();
    db_.cached(QStringLiteral("RELEASE ") + savepointName(depth_))->step();
    --depth_;
}

void WriteGroup::noteWrite() {
    if (groupOpen_ && depth_ == 0) {
        ++pending_;
        maybeFlush();
    }
}

void WriteGroup::maybeFlush() {
    if (pending_ >= kGroupCount || started_.elapsed() >= kGroupMillis) {
        flush();
    }
}

void WriteGroup::flush() {
    if (depth_ == 0 && groupOpen_) {
        groupOpen_ = false;
        if (db_.inTransaction()) {
            db_.cached(QStringLiteral("COMMIT"))->step();
        }
    }
}

}  // namespace platform::dao
