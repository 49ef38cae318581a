#pragma once
// The SQLite store's connection and statements: RAII over SQLite, one connection per open
// database file. Every failure becomes an engine error.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <deque>
#include <memory>

#include "platform/dao/store/connection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::dao {

class Checkpointer;
class SqliteConnection;

class SqliteStatement final : public Statement {
  public:
    SqliteStatement(SqliteConnection& connection, const QString& sql);
    ~SqliteStatement() override;

    void bind(int position, const QVariant& value) override;
    void bindZeroBlob(int position, qint64 length) override;
    bool step() override;
    void reset() override;
    int columnCount() const override;
    QVariant column(int index) const override;
    qint64 columnInt(int index) const override;
    bool columnIsNull(int index) const override;
    QString columnName(int index) const override;
    QString originTable(int index) const override;
    QString originColumn(int index) const override;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    // For a statement that may write: the connection it runs on, told before it runs.
    const Connection* owner_ = nullptr;
    // Texts bound without a copy, kept until reset. The slots are reused from one execution to
    // the next, so a statement run once per imported line allocates nothing for its texts.
    std::deque<QByteArray> bound_;
    size_t boundCount_ = 0;
    QByteArray& textSlot();
};

class SqliteConnection final : public Connection {
  public:
    // Opens an existing file (create=false) or a new one; readOnly opens without writing.
    SqliteConnection(const QString& hostPath, bool create, bool readOnly);
    ~SqliteConnection() override;

    const Dialect& dialect() const override;
    std::unique_ptr<Statement> prepare(const QString& sql) override;
    void exec(const QString& sql) override;
    qint64 lastInsertRowid() const override;
    int changes() const override;
    bool inTransaction() const override;
    bool failureKeepsTransaction() const override { return true; }
    void beginSnapshot() override;
    std::unique_ptr<LongValue> openLongValue(const QString& table, const QString& column,
                                             qint64 rowKey, bool write) override;
    std::vector<StoreIndex> indexes(const QString& table) override;
    QStringList requiredColumns(const QString& table) override;
    bool hasTables(const QStringList& names) override;
    qint64 catalogVersion() override;
    void setCatalogVersion(qint64 version) override;

    sqlite3* handle() const { return db_; }
    // The descriptor SQLite holds for the file, for claims that must live and end with it; -1
    // for a database in memory.
    int fileDescriptor() const { return fd_; }
    // For a database in WAL mode: the log is copied back into the file on a thread of its own
    // (see checkpointer.h).
    void checkpointInBackground();

  private:
    sqlite3* db_ = nullptr;
    int fd_ = -1;
    int engineFile_ = 0;
    std::unique_ptr<Checkpointer> checkpointer_;
};

}  // namespace platform::dao
