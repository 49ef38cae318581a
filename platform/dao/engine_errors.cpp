#include "platform/dao/engine_errors.h"

#include <sqlite3.h>

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>

#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

const QHash<std::int32_t, QString>& descriptions() {
    static const QHash<std::int32_t, QString> table = {
        {eng::AlreadyExists, "Table '%1' already exists."},
        {eng::ObjectNotFound, "The database engine could not find the object '%1'."},
        {eng::NoCurrentRecord, "There is no current record."},
        {eng::UpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit."},
        {eng::DuplicateKey,
         "The changes were not made because they would create duplicate values in an index or "
         "primary key."},
        {eng::FileNotFound, "Could not find the database file '%1'."},
        {eng::ReadOnly, "Cannot update: the database or object is read-only."},
        {eng::WorkgroupMissing,
         "The workgroup information file is missing or opened exclusively by another user."},
        {eng::BadAccount, "Not a valid account name or password."},
        {eng::NoTransaction, "Commit or rollback without a transaction begun first."},
        {eng::NotDatabase,
         "Cannot open the database '%1': it is not a database of this engine, or it is "
         "damaged."},
        {eng::NullInIndex, "An index or primary key cannot contain a Null value."},
        {eng::TooFewParameters, "Too few parameters: '%1' is no field of the tables named."},
        {eng::InputTableNotFound, "The database engine cannot find the input table or query '%1'."},
        {eng::UndefinedFunction, "Undefined function '%1' in expression."},
        {eng::CannotExecuteSelect, "A select query cannot be executed; open a recordset on it."},
        {eng::NameInvalid, "'%1' is not a valid name."},
        {eng::SyntaxError, "Syntax error in the SQL statement: %1"},
        {eng::FieldTooSmall, "The field '%1' is too small for the data given."},
        {eng::RecordDeleted, "The record is deleted."},
        {eng::NotWorkgroupFile, "The file '%1' is not a workgroup information file."},
        {eng::DatabaseInUse, "The database '%1' is already in use by another person or process."},
        {eng::DatabaseExists, "The database '%1' already exists."},
        {eng::RecordLocked, "The record is locked by another user."},
        {eng::InvalidOperation, "Invalid operation."},
        {eng::ItemNotFound, "Item '%1' not found in this collection."},
        {eng::RequiredField, "The field '%1' cannot hold a Null value."},
        {eng::ObjectClosed, "The object is closed or no longer valid."},
        {eng::DataTypeConversion, "Data type conversion error."},
    };
    return table;
}

// Whether the folder of db's file refuses new files: SQLite then cannot make the journal files
// beside the database (its last failure is the read-only retry, whose error says nothing).
bool folderRefusesWrites(sqlite3* db) {
    const char* file = db != nullptr ? sqlite3_db_filename(db, "main") : nullptr;
    if (file == nullptr || *file == '\0')
        return false;
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
    return ::access(folder.constData(), W_OK) != 0 &&
           (errno == EACCES || errno == EROFS || errno == EPERM);
}

}  // namespace

QString engineDescription(std::int32_t number) {
    return descriptions().value(number);
}

void raiseEngine(std::int32_t number, const QString& detail) {
    QString text = engineDescription(number);
    if (text.contains(QStringLiteral("%1"))) {
        text = text.arg(detail);
    } else if (text.isEmpty()) {
        text = errorDescription(number);
    }
    raiseError(number, text, QStringLiteral("DAO"));
}

void raiseReserved(std::int32_t internal) {
    QString reason;
    switch (internal) {
        case eng::Damaged:
            reason = QStringLiteral("the database is damaged");
            break;
        case eng::InUse:
            reason = QStringLiteral("the database is in use by another user");
            break;
        case eng::NotEngineDatabase:
            reason = QStringLiteral("the file is not a database of this engine");
            break;
        default:
            reason = QStringLiteral("internal error");
            break;
    }
    raiseError(eng::Reserved, QStringLiteral("Reserved error (%1); %2.").arg(internal).arg(reason),
               QStringLiteral("DAO"));
}

bool isEnvironmentError(std::int32_t number) {
    switch (number) {
        case err::DiskFull:
        case err::PermissionDenied:
        case err::PathFileAccessError:
        case err::OutOfMemory:
        case eng::ReadOnly:
        case eng::RecordLocked:
            return true;
        default:
            return false;
    }
}

void raiseFromSqlite(int rc, sqlite3* db) {
    const int extended = db != nullptr ? sqlite3_extended_errcode(db) : rc;
    const QString message = db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db))
                                          : QString::fromUtf8(sqlite3_errstr(rc));
    switch (extended) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            raiseEngine(eng::DuplicateKey);
        case SQLITE_CONSTRAINT_NOTNULL: {
            const QString column = message.section(QLatin1Char('.'), -1);
            raiseEngine(eng::RequiredField, column);
        }
        default:
            break;
    }
    // A file that cannot be opened or written for want of space or of permission is neither
    // missing nor damaged: the host's reason decides.
    if ((rc & 0xFF) == SQLITE_IOERR || (rc & 0xFF) == SQLITE_CANTOPEN ||
        (rc & 0xFF) == SQLITE_FULL) {
        switch (db != nullptr ? sqlite3_system_errno(db) : 0) {
            case ENOSPC:
            case EDQUOT:
                raiseError(err::DiskFull);
            case EACCES:
            case EPERM:
            case EROFS:
                raiseEngine(eng::ReadOnly);
            default:
                break;
        }
        if ((rc & 0xFF) == SQLITE_CANTOPEN && folderRefusesWrites(db)) {
            raiseEngine(eng::ReadOnly);
        }
    }
    switch (rc & 0xFF) {
        case SQLITE_NOTADB:
            raiseEngine(eng::NotDatabase);
        case SQLITE_CORRUPT:
        case SQLITE_IOERR:
        case SQLITE_FORMAT:
            raiseReserved(eng::Damaged);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            raiseEngine(eng::RecordLocked);
        case SQLITE_READONLY:
            raiseEngine(eng::ReadOnly);
        case SQLITE_FULL:
            raiseError(err::DiskFull);
        case SQLITE_NOMEM:
            raiseError(err::OutOfMemory);
        case SQLITE_CANTOPEN:
            raiseEngine(eng::FileNotFound);
        case SQLITE_ERROR:
            if (message.startsWith(QLatin1String("no such table: "))) {
                raiseEngine(eng::InputTableNotFound, message.mid(15));
            }
            // A name that is no field of the tables is what Jet reports as 3061 (it takes such
            // a name for a parameter the statement was not given a value for).
            if (message.startsWith(QLatin1String("no such column: "))) {
                raiseEngine(eng::TooFewParameters, message.mid(16));
            }
            raiseEngine(eng::SyntaxError, message);
        default:
            raiseError(eng::Reserved,
                       QStringLiteral("Reserved error (%1); %2.").arg(-(rc & 0xFF)).arg(message));
    }
}

}  // namespace platform::dao
