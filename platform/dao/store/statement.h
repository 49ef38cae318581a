#pragma once
// A prepared statement of a store, with its values bound, never spliced into the text.
#include <QString>
#include <QVariant>

namespace platform::dao {

class Statement {
  public:
    virtual ~Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds a storage value (null, integer, double, text, bytes) at 1-based position.
    virtual void bind(int position, const QVariant& value) = 0;
    // Room for a long value of length bytes, written in pieces afterwards (see LongValue).
    virtual void bindZeroBlob(int position, qint64 length) = 0;
    // True while a row is available.
    virtual bool step() = 0;
    virtual void reset() = 0;
    virtual int columnCount() const = 0;
    virtual QVariant column(int index) const = 0;
    virtual qint64 columnInt(int index) const = 0;
    virtual bool columnIsNull(int index) const = 0;
    virtual QString columnName(int index) const = 0;
    // Table and column a result column comes from (empty for expressions).
    virtual QString originTable(int index) const = 0;
    virtual QString originColumn(int index) const = 0;

  protected:
    Statement() = default;
};

}  // namespace platform::dao
