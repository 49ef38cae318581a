#pragma once
// Workspace transactions on one connection. Each BeginTrans is a savepoint; the savepoints run
// inside a longer write transaction that is committed in groups (by count and by time) and
// always on close, because a real commit per imported line costs an order of magnitude more.
// Each savepoint stays all-or-nothing; a crash can lose only the last unfinished group.
//
// The outermost level opens its savepoint only when it is about to write a second time: most
// transactions add one row and commit, and a savepoint would cost a third of that row's write.
// The one row it added before that is undone on rollback by deleting it.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

namespace platform::dao {

class Connection;
class Statement;

class WriteGroup {
  public:
    explicit WriteGroup(Connection& connection);
    ~WriteGroup();

    int depth() const { return depth_; }
    void begin();
    void commit();    // releases the innermost level
    void rollback();  // undoes the innermost level
    // Runs an INSERT of one row into table and returns its rowid.
    qint64 insertRow(Statement& insert, const QString& table);
    // A write outside any savepoint joins the open group, which then commits by the same rule.
    void noteWrite();
    // Commits the open group now (close, Idle, before others must see the data).
    void flush();

  private:
    void beforeWrite();
    void openOutermost();
    // Runs s without opening the outermost level's savepoint for it.
    void stepUnguarded(Statement& s);
    // The engine ends the whole transaction on some failures (disk full, I/O): the levels'
    // work and the group's committed lines with it. That must not pass for a commit.
    void raiseIfGroupLost();
    void maybeFlush();
    // SAVEPOINT, RELEASE and ROLLBACK TO of one level, prepared once: a per-line transaction
    // must not parse SQL.
    struct Level;
    Level& level(int depth);
    std::vector<std::unique_ptr<Level>> levels_;

    struct AddedRow {
        QString table;
        qint64 rowid;
    };
    Connection& db_;
    int depth_ = 0;
    bool outermostOpen_ = false;     // level 1's savepoint is open
    std::optional<AddedRow> added_;  // level 1's row written before its savepoint
    bool unguardedWrite_ = false;    // the next write may run outside level 1's savepoint
    bool groupOpen_ = false;
    int pending_ = 0;
    qint64 startedMillis_ = 0;
};

}  // namespace platform::dao
