#pragma once
// The statements that mark out transactions, told apart by their words: the server store keeps
// the engine's transactions as the file store has them (see PgConnection::beforeControl).
#include <QString>

namespace platform::dao {

// A statement that marks out a transaction: its verb (SAVEPOINT, RELEASE, ROLLBACK, COMMIT ...)
// and the savepoint it names; an empty verb for any other statement.
struct TransactionControl {
    QString verb;
    QString savepoint;
};
TransactionControl transactionControl(const QString& sql);
// True for a statement that ends a transaction or a savepoint.
bool endsSomething(const TransactionControl& control);

}  // namespace platform::dao
