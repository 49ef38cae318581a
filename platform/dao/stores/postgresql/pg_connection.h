#pragma once
// The server store's connection: one session of the server per open catalogue, over libpq.
// Statements are prepared on the server and named by the session; every failure becomes an
// engine error.
#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>
#include <functional>
#include <vector>

#include "platform/dao/location.h"
#include "platform/dao/store/connection.h"
#include "platform/dao/stores/postgresql/connection.h"
#include "platform/dao/stores/postgresql/pg_dialect.h"
#include "platform/dao/stores/postgresql/transaction_control.h"

namespace platform::dao {

class PgConnection final : public Connection {
  public:
    // Connects to the catalogue the location names; 3024 with the server's reason when it
    // cannot be reached or refuses the login.
    explicit PgConnection(const DatabaseLocation& location);
    ~PgConnection() override;

    const Dialect& dialect() const override { return dialect_; }
    std::unique_ptr<Statement> prepare(const QString& sql) override;
    void exec(const QString& sql) override;
    qint64 lastInsertRowid() const override { return lastInsertedKey_; }
    int changes() const override { return changes_; }
    bool inTransaction() const override;
    bool failureKeepsTransaction() const override { return false; }
    void beginSnapshot() override;
    std::unique_ptr<LongValue> openLongValue(const QString& table, const QString& column,
                                             qint64 rowKey, bool write) override;
    std::vector<StoreIndex> indexes(const QString& table) override;
    QStringList requiredColumns(const QString& table) override;
    bool hasTables(const QStringList& names) override;
    qint64 catalogVersion() override;
    void setCatalogVersion(qint64 version) override;

    pg_conn* handle() const { return session_.handle(); }
    // Runs sql, which takes no values and changes nothing, without the before-write hook.
    void run(const QString& sql);
    // True while a statement failed inside the transaction and nothing but a rollback may run.
    bool transactionFailed() const;

    // insert with the columns of its table named, when it names none.
    QString withColumns(const QString& insert);

    // For the statements of this connection.
    QByteArray nextStatementName() { return "dao_s" + QByteArray::number(++statements_); }
    // A statement's server side goes when the session can next run a command.
    void forgetStatement(const QByteArray& name) { forgotten_.push_back(name); }
    void freeForgottenStatements();
    // Around a statement that marks out a transaction. The engine's transactions follow the
    // file store: a savepoint outside any transaction begins one, and releasing that savepoint
    // commits it.
    void beforeControl(const TransactionControl& control);
    void afterControl(const TransactionControl& control);
    // Called when a rollback to a savepoint has made a failed transaction usable again.
    void setRecovered(std::function<void()> recovered) { recovered_ = std::move(recovered); }
    void noteChanges(int rows) { changes_ = rows; }
    void noteInsertedKey(qint64 key) { lastInsertedKey_ = key; }
    // The table and column a result column comes from, by the server's numbers for them.
    struct Origin {
        QString table;
        QString column;
    };
    Origin origin(unsigned int tableId, int column);

  private:
    QStringList tableColumns(const QString& table, bool requiredOnly);

    postgresql::Connection session_;
    PgDialect dialect_;
    int statements_ = 0;
    std::vector<QByteArray> forgotten_;
    // The savepoint that began the open transaction, if one did.
    QString outerSavepoint_;
    std::function<void()> recovered_;
    bool failedBefore_ = false;
    int changes_ = 0;
    qint64 lastInsertedKey_ = 0;
    QHash<QPair<unsigned int, int>, Origin> origins_;
};

}  // namespace platform::dao
