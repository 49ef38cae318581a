#include "platform/dao/stores/sqlite/sqlite_errors.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/dao/engine_errors.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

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
            case EFBIG:  // past the size a file may reach, as the files layer says too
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
