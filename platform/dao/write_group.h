#pragma once
// Workspace transactions on one connection. Each BeginTrans is a savepoint; the savepoints run
// inside a longer write transaction that is committed in groups (by count and by time) and
// always on close, because a real commit per imported line costs an order of magnitude more.
// Each savepoint stays all-or-nothing; a crash can lose only the last unfinished group.
#include <QElapsedTimer>
#include <memory>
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
    void commit();    // releases the innermost savepoint
    void rollback();  // undoes the innermost savepoint
    // A write outside any savepoint joins the open group, which then commits by the same rule.
    void noteWrite();
    // Commits the open group now (close, Idle, before others must see the data).
    void flush();

  private:
    void maybeFlush();
    // SAVEPOINT, RELEASE and ROLLBACK TO of one level, prepared once: a per-line transaction
    // must not parse SQL.
    struct Level;
    Level& level(int depth);
    std::vector<std::unique_ptr<Level>> levels_;

    Connection& db_;
    int depth_ = 0;
    bool groupOpen_ = false;
    int pending_ = 0;
    QElapsedTimer started_;
};

}  // namespace platform::dao
