/*
 * Turns nested workspace transactions on one connection into savepoints inside a long BEGIN group.
 * The group is committed after kGroupCount finished outermost transactions or writes, or once
 * kGroupMillis have passed since it began. The connection's before-write hook calls beforeWrite,
 * which opens level 1's savepoint just before the first write that needs it. insertRow lets level
 * 1's first row skip that savepoint; rollback deletes that row by its rowid.
 */
#include "platform/dao/write_group.h"

#include <time.h>

#include "platform/dao/engine_errors.h"
#include "platform/dao/store/connection.h"

namespace platform::dao {

namespace {
constexpr int kGroupCount = 10000;
constexpr qint64 kGroupMillis = 500;

// The group's age is asked after every line; the coarse clock answers that within a few
// milliseconds at a fraction of the precise clock's cost.
qint64 nowMillis() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    // Example: tv_sec 12 and tv_nsec 345678901 give 12345 ms.
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

QString savepointName(int depth) {
    // Each depth has its own name, so ROLLBACK TO and RELEASE reach exactly that level.
    return QStringLiteral("dao_t%1").arg(depth);
}

void run(const std::unique_ptr<Statement>& s) {
    Connection::Cached use(*s);
    s->step();
}
}  // namespace

struct WriteGroup::Level {
    Level(Connection& db, int depth)
        : begin(db.prepare(QStringLiteral("SAVEPOINT ") + savepointName(depth))),
          release(db.prepare(QStringLiteral("RELEASE ") + savepointName(depth))),
          rollbackTo(db.prepare(QStringLiteral("ROLLBACK TO ") + savepointName(depth))) {}
    std::unique_ptr<Statement> begin;
    std::unique_ptr<Statement> release;
    std::unique_ptr<Statement> rollbackTo;
};

WriteGroup::WriteGroup(Connection& connection) : db_(connection) {
    // The destructor clears this hook, so the connection never calls into a WriteGroup that is
    // gone.
    db_.setBeforeWrite([this] { beforeWrite(); });
}

WriteGroup::~WriteGroup() {
    db_.setBeforeWrite({});
}

WriteGroup::Level& WriteGroup::level(int depth) {
    // Builds the missing levels one by one, so index depth - 1 exists; depth must be at least 1.
    // Asking for level 3 when only level 1 exists prepares levels 2 and 3.
    while (static_cast<int>(levels_.size()) < depth) {
        levels_.push_back(std::make_unique<Level>(db_, static_cast<int>(levels_.size()) + 1));
    }
    return *levels_[static_cast<size_t>(depth - 1)];
}

void WriteGroup::begin() {
    raiseIfGroupLost();
    // If the connection is already in a transaction that this group did not open, no BEGIN is sent
    // and the group stays closed.
    if (!groupOpen_ && !db_.inTransaction()) {
        db_.cached(QStringLiteral("BEGIN"))->step();
        groupOpen_ = true;
        pending_ = 0;
        startedMillis_ = nowMillis();
    }
    ++depth_;
    if (depth_ > 1) {
        // Level 1's savepoint is opened first, so that rolling back level 1 also undoes the inner
        // levels nested in it.
        openOutermost();
        run(level(depth_).begin);
    }
}

void WriteGroup::beforeWrite() {
    // The flag covers exactly one write and is consumed here.
    if (unguardedWrite_) {
        unguardedWrite_ = false;
        return;
    }
    if (depth_ > 0)
        openOutermost();
    // A write outside any level that failed on such a store would take the group's committed
    // lines with it: they are committed before it instead.
    else if (groupOpen_ && !db_.failureKeepsTransaction())
        flush();
}

void WriteGroup::openOutermost() {
    if (!outermostOpen_) {
        run(level(1).begin);
        outermostOpen_ = true;
    }
}

void WriteGroup::stepUnguarded(Statement& s) {
    unguardedWrite_ = true;
    try {
        s.step();
    } catch (...) {
        unguardedWrite_ = false;  // a failed statement leaves nothing of itself behind
        throw;
    }
    unguardedWrite_ = false;
}

qint64 WriteGroup::insertRow(Statement& insert, const QString& table) {
    // The row may skip level 1's savepoint only as the first write of level 1, and only where a
    // failed statement leaves the transaction open.
    const bool unguarded =
        depth_ == 1 && !outermostOpen_ && !added_ && db_.failureKeepsTransaction();
    if (unguarded)
        stepUnguarded(insert);
    else
        insert.step();
    const qint64 rowid = db_.lastInsertRowid();
    if (unguarded)
        added_ = AddedRow{table, rowid};
    return rowid;
}

void WriteGroup::commit() {
    raiseIfGroupLost();
    // At depth 1 with no savepoint there is nothing to release; the one unguarded row simply stays
    // in the group.
    if (depth_ > 1 || outermostOpen_)
        run(level(depth_).release);
    if (depth_ == 1) {
        outermostOpen_ = false;
        added_.reset();
    }
    --depth_;
    if (depth_ == 0) {
        ++pending_;
        maybeFlush();
    }
}

void WriteGroup::rollback() {
    raiseIfGroupLost();
    if (depth_ > 1 || outermostOpen_) {
        // ROLLBACK TO leaves the savepoint open, so RELEASE follows to remove it.
        run(level(depth_).rollbackTo);
        run(level(depth_).release);
    }
    if (depth_ == 1) {
        outermostOpen_ = false;
        if (added_) {
            // Later writes are undone above; the row that came before them goes now.
            const AddedRow row = *std::exchange(added_, std::nullopt);
            auto remove =
                db_.cached(QStringLiteral("DELETE FROM %1 WHERE %2=?")
                               .arg(db_.dialect().quoteIdent(row.table), db_.dialect().rowKey()));
            remove->bind(1, row.rowid);
            // Stepped unguarded so the delete itself does not open a savepoint through the hook.
            stepUnguarded(*remove);
        }
    }
    --depth_;
}

void WriteGroup::raiseIfGroupLost() {
    // Clearing the state lets the next begin start a fresh group once the error is raised.
    if (groupOpen_ && !db_.inTransaction()) {
        groupOpen_ = false;
        depth_ = 0;
        outermostOpen_ = false;
        added_.reset();
        raiseEngine(eng::NoTransaction);
    }
}

void WriteGroup::noteWrite() {
    raiseIfGroupLost();
    if (groupOpen_ && depth_ == 0) {
        ++pending_;
        maybeFlush();
    }
}

void WriteGroup::maybeFlush() {
    // Either 10000 finished units or 500 ms since the group's BEGIN; the time is read only when a
    // unit finishes.
    if (pending_ >= kGroupCount || nowMillis() - startedMillis_ >= kGroupMillis) {
        flush();
    }
}

void WriteGroup::flush() {
    // Nothing is committed while a level is open, because a COMMIT would end its savepoints.
    if (depth_ == 0 && groupOpen_) {
        raiseIfGroupLost();
        groupOpen_ = false;
        db_.cached(QStringLiteral("COMMIT"))->step();
    }
}

}  // namespace platform::dao
