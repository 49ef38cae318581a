/*
 * Wraps one sqlite3_blob opened on a row's column in the main schema, reading and writing at
 * offsets narrowed to int. A handle opened to write keeps its connection so beforeWrite runs
 * before every write.
 */
#include "platform/dao/stores/sqlite/blob_handle.h"

#include <sqlite3.h>

#include "platform/dao/engine_errors.h"
#include "platform/dao/stores/sqlite/sqlite_connection.h"
#include "platform/dao/stores/sqlite/sqlite_errors.h"

namespace platform::dao {

BlobHandle::BlobHandle(SqliteConnection& connection, const QString& table, const QString& column,
                       qint64 rowid, bool write)
    : db_(connection.handle()) {
    const int rc = sqlite3_blob_open(db_, "main", table.toUtf8().constData(),
                                     column.toUtf8().constData(), rowid, write ? 1 : 0, &blob_);
    // SQLite may leave a handle set on failure, so it is closed and nulled before raising, and the
    // destructor's close then gets null.
    if (rc != SQLITE_OK) {
        sqlite3_blob_close(blob_);
        blob_ = nullptr;
        raiseFromSqlite(rc, db_);
    }
    if (write)
        owner_ = &connection;
}

BlobHandle::~BlobHandle() {
    sqlite3_blob_close(blob_);
}

qint64 BlobHandle::size() const {
    return sqlite3_blob_bytes(blob_);
}

bool BlobHandle::read(qint64 offset, qint64 length, QByteArray* out) {
    out->resize(static_cast<qsizetype>(length));
    const int rc =
        sqlite3_blob_read(blob_, out->data(), static_cast<int>(length), static_cast<int>(offset));
    // SQLITE_ABORT means the row changed after the handle opened; the caller gets false rather
    // than an error.
    if (rc == SQLITE_ABORT)
        return false;
    if (rc != SQLITE_OK)
        raiseFromSqlite(rc, db_);
    return true;
}

void BlobHandle::write(const QByteArray& data, qint64 offset) {
    if (owner_ != nullptr)
        owner_->beforeWrite();
    const int rc = sqlite3_blob_write(blob_, data.constData(), static_cast<int>(data.size()),
                                      static_cast<int>(offset));
    if (rc != SQLITE_OK)
        raiseFromSqlite(rc, db_);
}

}  // namespace platform::dao
