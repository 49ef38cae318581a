#pragma once
// An open long value of one row, read or written in place. One handle reads a value from start
// to end in time proportional to its length; a new handle per piece would walk the value from
// its start each time.
#include <QByteArray>

namespace platform::dao {

class LongValue {
  public:
    virtual ~LongValue() = default;
    LongValue(const LongValue&) = delete;
    LongValue& operator=(const LongValue&) = delete;

    virtual qint64 size() const = 0;
    // False when the row changed since the handle was opened (the handle is then of no use).
    virtual bool read(qint64 offset, qint64 length, QByteArray* out) = 0;
    virtual void write(const QByteArray& data, qint64 offset) = 0;

  protected:
    LongValue() = default;
};

}  // namespace platform::dao
