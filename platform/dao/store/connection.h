#pragma once
// One open connection to a store: statements prepared from it (and a cache of the statements
// the engine runs per record), its transactions, its long values, and what the engine keeps in
// the store beside its tables. Every failure becomes an engine error.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dao/store/dialect.h"
#include "platform/dao/store/long_value.h"
#include "platform/dao/store/statement.h"

namespace platform::dao {

// An index of a table: its key, a unique field, or one made by CREATE INDEX.
struct StoreIndex {
    // The store's name of an index made by CREATE INDEX ("Table.Index"); empty for a key or a
    // unique field, which belong to the table.
    QString name;
    bool primaryKey = false;
    bool unique = false;
    QStringList columns;
};

class Connection {
  public:
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    virtual const Dialect& dialect() const = 0;
    virtual std::unique_ptr<Statement> prepare(const QString& sql) = 0;
    // Runs one or more statements that take no values.
    virtual void exec(const QString& sql) = 0;
    virtual qint64 lastInsertRowid() const = 0;
    virtual int changes() const = 0;
    virtual bool inTransaction() const = 0;
    // Begins a read transaction that sees the catalogue as it stands at this moment until it
    // ends (with ROLLBACK), whatever other connections commit meanwhile.
    virtual void beginSnapshot() = 0;
    // True when a statement that fails inside a transaction leaves the transaction as it was
    // (SQLite); false when the failure spoils the transaction until it is rolled back to a
    // savepoint (a server), so that every write that may fail needs a savepoint around it.
    virtual bool failureKeepsTransaction() const = 0;
    // The long value in column of the row keyed rowKey of table.
    virtual std::unique_ptr<LongValue> openLongValue(const QString& table, const QString& column,
                                                     qint64 rowKey, bool write) = 0;
    // The indexes of table, in the order of their columns, without the store's own row key.
    virtual std::vector<StoreIndex> indexes(const QString& table) = 0;
    // The columns of table declared NOT NULL.
    virtual QStringList requiredColumns(const QString& table) = 0;
    // True when the store holds every one of the tables named.
    virtual bool hasTables(const QStringList& names) = 0;
    // The number the engine raises with every change of its catalogue, kept by the store.
    virtual qint64 catalogVersion() = 0;
    virtual void setCatalogVersion(qint64 version) = 0;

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

    // Called before anything runs on this connection that may change the database: a
    // statement that is not read-only, an exec, a write into a long value.
    void setBeforeWrite(std::function<void()> hook) { beforeWrite_ = std::move(hook); }
    void beforeWrite() const {
        if (beforeWrite_)
            beforeWrite_();
    }

  protected:
    Connection() = default;

  private:
    std::function<void()> beforeWrite_;
    std::unordered_map<std::u16string, std::unique_ptr<Statement>> cache_;
};

}  // namespace platform::dao
