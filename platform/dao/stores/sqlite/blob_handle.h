#pragma once
// A long value of the SQLite store: SQLite's incremental blob I/O, which reads a value's page
// chain once from start to end.
#include <QString>

#include "platform/dao/store/long_value.h"

struct sqlite3;
struct sqlite3_blob;

namespace platform::dao {

class Connection;
class SqliteConnection;

class BlobHandle final : public LongValue {
  public:
    BlobHandle(SqliteConnection& connection, const QString& table, const QString& column,
               qint64 rowid, bool write);
    ~BlobHandle() override;
    qint64 size() const override;
    bool read(qint64 offset, qint64 length, QByteArray* out) override;
    void write(const QByteArray& data, qint64 offset) override;

  private:
    sqlite3* db_ = nullptr;
    sqlite3_blob* blob_ = nullptr;
    const Connection* owner_ = nullptr;  // told before a write, for a handle opened to write
};

}  // namespace platform::dao
