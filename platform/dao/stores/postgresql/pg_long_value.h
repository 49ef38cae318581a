#pragma once
// A long value of the server store. Read: the value comes over once when the handle opens and
// is read in pieces from memory. Write: each piece is appended on the server, after the empty
// value the row was written with.
#include <QByteArray>
#include <QString>

#include "platform/dao/store/long_value.h"

namespace platform::dao {

class PgConnection;

class PgLongValue final : public LongValue {
  public:
    PgLongValue(PgConnection& connection, const QString& table, const QString& column,
                qint64 rowKey, bool write);

    qint64 size() const override { return size_; }
    bool read(qint64 offset, qint64 length, QByteArray* out) override;
    void write(const QByteArray& data, qint64 offset) override;

  private:
    PgConnection& connection_;
    QString append_;
    qint64 rowKey_;
    bool text_ = false;
    qint64 size_ = 0;
    QByteArray value_;
    // The start of a character whose last bytes come with the next piece: text goes to the
    // server in whole characters only.
    QByteArray unfinished_;
};

}  // namespace platform::dao
