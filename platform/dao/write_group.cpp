#include "platform/dao/write_group.h"

#include "platform/dao/sqlite_db.h"

namespace platform::dao {

namespace {
constexpr int kGroupCount = 10000;
constexpr qint64 kGroupMillis = 500;

QString savepointName(int depth) {
    return QStringLiteral("dao_t%1").arg(depth);
}

void run(Statement& s) {
    Connection::Cached use(s);
    s.step();
}
}  // namespace

struct WriteGroup::Level {
    Level(Connection& db, int depth)
        : begin(db.handle(), QStringLiteral("SAVEPOINT ") + savepointName(depth)),
          release(db.handle(), QStringLiteral("RELEASE ") + savepointName(depth)),
          rollbackTo(db.handle(), QStringLiteral("ROLLBACK TO ") + savepointName(depth)) {}
    Statement begin;
    Statement release;
    Statement rollbackTo;
};

WriteGroup::WriteGroup(Connection& connection) : db_(connection) {}

WriteGroup::~WriteGroup() = default;

WriteGroup::Level& WriteGroup::level(int depth) {
    while (static_cast<int>(levels_.size()) < depth) {
        levels_.push_back(std::make_unique<Level>(db_, static_cast<int>(levels_.size()) + 1));
    }
    return *levels_[static_cast<size_t>(depth - 1)];
}

void WriteGroup::begin() {
    if (!groupOpen_ && !db_.inTransaction()) {
        db_.cached(QStringLiteral("BEGIN"))->step();
        groupOpen_ = true;
        pending_ = 0;
        started_.start();
    }
    ++depth_;
    run(level(depth_).begin);
}

void WriteGroup::commit() {
    run(level(depth_).release);
    --depth_;
    if (depth_ == 0) {
        ++pending_;
        maybeFlush();
    }
}

void WriteGroup::rollback() {
    run(level(depth_).rollbackTo);
    run(level(depth_).release);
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
