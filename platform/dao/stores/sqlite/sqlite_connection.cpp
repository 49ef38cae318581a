#include "platform/dao/stores/sqlite/sqlite_connection.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <QFile>

#include "platform/dao/engine_errors.h"
#include "platform/dao/store/file_store.h"
#include "platform/dao/stores/sqlite/blob_handle.h"
#include "platform/dao/stores/sqlite/checkpointer.h"
#include "platform/dao/stores/sqlite/sqlite_dialect.h"
#include "platform/dao/stores/sqlite/sqlite_errors.h"
#include "platform/files/engine_files.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

constexpr qsizetype kKeptTextBytes = 64 * 1024;

// SQLite's memory statistics put a global mutex around every allocation; nothing reads them.
// Must run before the library initialises, so before the first connection opens.
void configureEngineOnce() {
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

// The UTF-8 form of text in out, reusing out's memory; ASCII, the usual case, is copied as is.
void utf8Into(const QString& text, QByteArray& out) {
    const qsizetype length = text.size();
    out.resize(length);
    char* bytes = out.data();
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = chars[i].unicode();
        if (c >= 0x80) {
            out = text.toUtf8();
            return;
        }
        bytes[i] = static_cast<char>(c);
    }
}

// The descriptor SQLite holds for the database file, or -1. SQLite offers no call for it; the
// file object of its unix file systems begins with its methods, its file system, its inode
// record and the descriptor, a layout unchanged for well over a decade. What is found there is
// taken only when it is open on the very file the path names.
int sqliteDescriptor(sqlite3* db, const QString& hostPath) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr) {
        return -1;
    }
    struct UnixFileStart {
        const sqlite3_io_methods* methods;
        sqlite3_vfs* vfs;
        void* inode;
        int fd;
    };
    const auto* start = reinterpret_cast<const UnixFileStart*>(file);
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (vfs == nullptr || start->vfs != vfs || qstrncmp(vfs->zName, "unix", 4) != 0)
        return -1;
    struct stat opened {};
    struct stat named {};
    if (start->fd < 0 || ::fstat(start->fd, &opened) != 0 ||
        ::stat(QFile::encodeName(hostPath).constData(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        return -1;
    }
    return start->fd;
}

}  // namespace

SqliteStatement::SqliteStatement(SqliteConnection& connection, const QString& sql)
    : db_(connection.handle()) {
    const QByteArray text = sql.toUtf8();
    const int rc =
        sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        raiseFromSqlite(rc, db_);
    }
    // Transaction control counts as read-only: it changes no rows by itself.
    if (stmt_ != nullptr && sqlite3_stmt_readonly(stmt_) == 0)
        owner_ = &connection;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

void SqliteStatement::bind(int position, const QVariant& value) {
    int rc = SQLITE_OK;
    if (value.isNull() || !value.isValid()) {
        rc = sqlite3_bind_null(stmt_, position);
    } else {
        switch (value.metaType().id()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(stmt_, position, value.toBool() ? -1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UChar:
            case QMetaType::UInt:
                rc = sqlite3_bind_int64(stmt_, position, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt_, position, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob64(stmt_, position, bytes.constData(),
                                         static_cast<sqlite3_uint64>(bytes.size()),
                                         SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QString: {
                // The UTF-8 copy lives until the statement is reset, so SQLite need not copy it.
                QByteArray& text = textSlot();
                utf8Into(*static_cast<const QString*>(value.constData()), text);
                rc = sqlite3_bind_text64(stmt_, position, text.constData(),
                                         static_cast<sqlite3_uint64>(text.size()), SQLITE_STATIC,
                                         SQLITE_UTF8);
                break;
            }
            default: {
                const QByteArray text = value.toString().toUtf8();
                rc = sqlite3_bind_text64(stmt_, position, text.constData(),
                                         static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
                break;
            }
        }
    }
    if (rc != SQLITE_OK) {
        raiseFromSqlite(rc, db_);
    }
}

void SqliteStatement::bindZeroBlob(int position, qint64 length) {
    const int rc = sqlite3_bind_zeroblob64(stmt_, position, static_cast<sqlite3_uint64>(length));
    if (rc != SQLITE_OK) {
        raiseFromSqlite(rc, db_);
    }
}

bool SqliteStatement::step() {
    if (owner_ != nullptr && sqlite3_stmt_busy(stmt_) == 0)
        owner_->beforeWrite();
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    sqlite3_reset(stmt_);
    raiseFromSqlite(rc, db_);
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    for (size_t i = 0; i < boundCount_; ++i) {
        if (bound_[i].capacity() > kKeptTextBytes) {
            bound_[i] = QByteArray();  // a long value's memory is not kept for the next line
        }
    }
    boundCount_ = 0;
}

QByteArray& SqliteStatement::textSlot() {
    if (boundCount_ == bound_.size()) {
        bound_.emplace_back();
    }
    return bound_[boundCount_++];
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

QVariant SqliteStatement::column(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, index)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, index));
        case SQLITE_TEXT:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index)),
                                  sqlite3_column_bytes(stmt_, index)));
        case SQLITE_BLOB: {
            const void* data = sqlite3_column_blob(stmt_, index);
            return QVariant(
                QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt_, index)));
        }
        default:
            return QVariant();
    }
}

qint64 SqliteStatement::columnInt(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

bool SqliteStatement::columnIsNull(int index) const {
    return sqlite3_column_type(stmt_, index) == SQLITE_NULL;
}

QString SqliteStatement::columnName(int index) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, index));
}

QString SqliteStatement::originTable(int index) const {
    const char* name = sqlite3_column_table_name(stmt_, index);
    return name != nullptr ? QString::fromUtf8(name) : QString();
}

QString SqliteStatement::originColumn(int index) const {
    const char* name = sqlite3_column_origin_name(stmt_, index);
    return name != nullptr ? QString::fromUtf8(name) : QString();
}

SqliteConnection::SqliteConnection(const QString& hostPath, bool create, bool readOnly) {
    configureEngineOnce();
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE;
    flags |= readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create) {
        flags |= SQLITE_OPEN_CREATE;
    }
    const int rc = sqlite3_open_v2(QFile::encodeName(hostPath).constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        raiseFromSqlite(rc, nullptr);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Every name we pass is quoted with double quotes. SQLite would take a quoted name that
    // names no column for a text literal, so a misspelt field would compare or write its own
    // name (a DELETE whose condition names no field would delete every row): a name that
    // names nothing must be an error.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db_, 1000);
    const char* file = sqlite3_db_filename(db_, "main");
    if (file != nullptr && *file != '\0') {  // a database in memory has no file
        fd_ = sqliteDescriptor(db_, hostPath);
        if (fd_ < 0) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            raiseError(err::PathFileAccessError);
        }
        engineFile_ = files::noteEngineFile(fd_, QFile::encodeName(hostPath));
    }
}

SqliteConnection::~SqliteConnection() {
    checkpointer_.reset();  // its thread and connection end before this one closes
    clearCache();
    sqlite3_close_v2(db_);
    if (engineFile_ != 0)
        files::forgetEngineFile(engineFile_);
}

void SqliteConnection::exec(const QString& sql) {
    beforeWrite();
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) {
        raiseFromSqlite(rc, db_);
    }
}

void SqliteConnection::checkpointInBackground() {
    checkpointer_ = std::make_unique<Checkpointer>(db_);
}

qint64 SqliteConnection::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(db_);
}

int SqliteConnection::changes() const {
    return sqlite3_changes(db_);
}

bool SqliteConnection::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

const Dialect& SqliteConnection::dialect() const {
    static const SqliteDialect dialect;
    return dialect;
}

std::unique_ptr<Statement> SqliteConnection::prepare(const QString& sql) {
    return std::make_unique<SqliteStatement>(*this, sql);
}

std::unique_ptr<LongValue> SqliteConnection::openLongValue(const QString& table,
                                                           const QString& column, qint64 rowKey,
                                                           bool write) {
    return std::make_unique<BlobHandle>(*this, table, column, rowKey, write);
}

// index_list's origin tells a key ("pk"), a unique field ("u") and CREATE INDEX ("c") apart;
// its names of the first two are SQLite's own.
std::vector<StoreIndex> SqliteConnection::indexes(const QString& table) {
    std::vector<StoreIndex> found;
    auto list = prepare(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?) "
                                       "ORDER BY seq DESC"));
    list->bind(1, table);
    while (list->step()) {
        const QString origin = list->column(2).toString();
        StoreIndex index;
        index.primaryKey = origin == QLatin1String("pk");
        index.unique = list->columnInt(1) != 0;
        if (origin == QLatin1String("c"))
            index.name = list->column(0).toString();
        auto columns = prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
        columns->bind(1, list->column(0).toString());
        while (columns->step()) index.columns << columns->column(0).toString();
        found.push_back(std::move(index));
    }
    return found;
}

// A deferred transaction takes its snapshot at its first read, so one is made at once.
void SqliteConnection::beginSnapshot() {
    exec(QStringLiteral("BEGIN"));
    try {
        prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"))->step();
    } catch (...) {
        if (inTransaction())
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

QStringList SqliteConnection::requiredColumns(const QString& table) {
    QStringList found;
    auto s = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE \"notnull\""));
    s->bind(1, table);
    while (s->step()) found << s->column(0).toString();
    return found;
}

bool SqliteConnection::hasTables(const QStringList& names) {
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
    auto s = prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                    "name IN (%1)")
                         .arg(marks.join(QLatin1Char(','))));
    for (qsizetype i = 0; i < names.size(); ++i) s->bind(static_cast<int>(i + 1), names[i]);
    s->step();
    return s->columnInt(0) == names.size();
}

// The catalogue's version is the header's user version, read without a table of its own.
qint64 SqliteConnection::catalogVersion() {
    auto s = cached(QStringLiteral("PRAGMA user_version"));
    s->step();
    return s->columnInt(0);
}

void SqliteConnection::setCatalogVersion(qint64 version) {
    exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

}  // namespace platform::dao

namespace platform::dao {

std::unique_ptr<Connection> openStoreFile(const QString& hostPath, bool create, bool readOnly) {
    return std::make_unique<SqliteConnection>(hostPath, create, readOnly);
}

}  // namespace platform::dao
