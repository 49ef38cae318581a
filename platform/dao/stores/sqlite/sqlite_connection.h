#pragma once
// RAII over SQLite: one Connection per open database, Statements prepared from it and kept in a
// cache for the statements the engine runs per record. Every failure becomes an engine error.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::dao {

class Checkpointer;
class Connection;

class Statement {
  public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds a storage value (null, integer, double, text, bytes) at 1-based position.
    void bind(int position, const QVariant& value);
    void bindZeroBlob(int position, qint64 length);
    // True while a row is available.
    bool step();
    void reset();
    int columnCount() const;
    QVariant column(int index) const;
    qint64 columnInt(int index) const;
    bool columnIsNull(int index) const;
    QString columnName(int index) const;
    // Table and column a result column comes from (empty for expressions).
    QString originTable(int index) const;
    QString originColumn(int index) const;
    sqlite3_stmt* handle() const { return stmt_; }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    // For a statement that may write: the engine's connection it runs on, told before it runs.
    const Connection* owner_ = nullptr;
    // Texts bound without a copy, kept until reset. The slots are reused from one execution to
    // the next, so a statement run once per imported line allocates nothing for its texts.
    std::deque<QByteArray> bound_;
    size_t boundCount_ = 0;
    QByteArray& textSlot();
};

class Connection {
  public:
    // Opens an existing file (create=false) or a new one; readOnly opens without writing.
    Connection(const QString& hostPath, bool create, bool readOnly);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const QString& sql);
    // A statement kept for reuse, reset (and its read released) when the handle goes.
    class Cached {
      public:
        explicit Cached(Statement& s) : s_(&s) {}
        ~Cached() { s_->reset(); }
        Cached(const Cached&) = delete;
        Cached& operator=(const Cached&) = delete;
        Statement* operator->() const { return s_; }
        Statement& operator*() const { return *s_; }

      private:
        Statement* s_;
    };
    Cached cached(const QString& sql);
    void clearCache();
    qint64 lastInsertRowid() const;
    int changes() const;
    bool inTransaction() const;
    sqlite3* handle() const { return db_; }
    // The descriptor SQLite holds for the file, for claims that must live and end with it; -1
    // for a database in memory.
    int fileDescriptor() const { return fd_; }

    // Called before anything runs on this connection that may change the database: a
    // statement that is not read-only, an exec, a write into a long value.
    void setBeforeWrite(std::function<void()> hook) { beforeWrite_ = std::move(hook); }
    void beforeWrite() const {
        if (beforeWrite_)
            beforeWrite_();
    }
    // The Connection that owns a SQLite handle, or nullptr.
    static const Connection* owning(sqlite3* handle);
    // For a database in WAL mode: the log is copied back into the file on a thread of its own
    // (see checkpointer.h).
    void checkpointInBackground();

  private:
    sqlite3* db_ = nullptr;
    int fd_ = -1;
    int engineFile_ = 0;
    std::function<void()> beforeWrite_;
    std::unique_ptr<Checkpointer> checkpointer_;
    std::unordered_map<std::u16string, std::unique_ptr<Statement>> cache_;
};

// Quotes an identifier for SQLite: nothing inside it can end the quoting.
QString quoteIdent(const QString& name);

}  // namespace platform::dao
