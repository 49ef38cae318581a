#pragma once
// An open long value of one row, read or written in place. One handle reads a value from start
// to end in time proportional to its length; a new handle per piece would walk the value's
// page chain from its start each time.
#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_blob;

namespace platform::dao {

class Connection;

class BlobHandle {
  public:
    BlobHandle(sqlite3* db, const QString& table, const QString& column, qint64 rowid, bool write);
    ~BlobHandle();
    BlobHandle(const BlobHandle&) = delete;
    BlobHandle& operator=(const BlobHandle&) = delete;
    qint64 size() const;
    // False when the row changed since the handle was opened (the handle is then of no use).
    bool read(qint64 offset, qint64 length, QByteArray* out);
    void write(const QByteArray& data, qint64 offset);

  private:
    sqlite3* db_ = nullptr;
    sqlite3_blob* blob_ = nullptr;
    const Connection* owner_ = nullptr;  // told before a write, for a handle opened to write
};

}  // namespace platform::dao
