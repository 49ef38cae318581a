#pragma once
// A statement of the server store: prepared on the server once, with the types of the values
// first bound, and run again with new values as often as the engine asks (once per imported
// line). Its whole result comes back at once, so that other statements may run between rows.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/dao/store/statement.h"
#include "platform/dao/stores/postgresql/pg_connection.h"
#include "platform/dao/stores/postgresql/values.h"

struct pg_result;

namespace platform::dao {

class PgStatement final : public Statement {
  public:
    PgStatement(PgConnection& connection, const QString& sql);
    ~PgStatement() override;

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
    struct ClearResult {
        void operator()(pg_result* result) const;
    };
    // A value bound in place of a long value written in pieces afterwards: empty, of whatever
    // type the column has.
    struct Bound {
        QVariant value;
        bool emptyLong = false;
    };

    void execute();
    bool preparedFits() const;
    void prepareOnServer();
    void keepInsertedKey();
    int rawColumn(int index) const { return visible_[static_cast<size_t>(index)]; }

    PgConnection& connection_;
    QByteArray sql_;
    QByteArray name_;
    int parameters_ = 0;
    bool mayWrite_ = false;
    TransactionControl control_;
    // An INSERT returns the row key of its rows for lastInsertRowid, and nothing to the engine.
    bool returnsKey_ = false;
    // The row key shows only where the statement names it (not through SELECT *).
    bool showsRowKey_ = false;
    bool prepared_ = false;
    std::vector<postgresql::TypeId> preparedTypes_;
    std::vector<Bound> bound_;
    std::unique_ptr<pg_result, ClearResult> result_;
    std::vector<int> visible_;
    int rows_ = 0;
    int row_ = -1;
};

}  // namespace platform::dao
