/*
 * Tells a transaction statement by its first word, uppercased after white space is collapsed to
 * single spaces; any other first word gives an empty verb, which endsSomething rejects.
 */
#include "platform/dao/stores/postgresql/transaction_control.h"

#include <QStringList>

namespace platform::dao {

TransactionControl transactionControl(const QString& sql) {
    static const QStringList verbs = {"SAVEPOINT", "RELEASE", "ROLLBACK", "COMMIT", "END", "BEGIN"};
    const QStringList words = sql.simplified().split(QLatin1Char(' '));
    const QString verb = words.value(0).toUpper();
    if (!verbs.contains(verb))
        return {};
    // "ROLLBACK TO sp" names sp through the TO test, while a bare ROLLBACK or COMMIT names no
    // savepoint.
    const bool namesOne = verb == QLatin1String("SAVEPOINT") || verb == QLatin1String("RELEASE") ||
                          words.contains(QLatin1String("TO"), Qt::CaseInsensitive);
    return {verb, namesOne ? words.last() : QString()};
}

bool endsSomething(const TransactionControl& control) {
    static const QStringList verbs = {"RELEASE", "ROLLBACK", "COMMIT", "END"};
    return verbs.contains(control.verb);
}

}  // namespace platform::dao
