/*
 * Keeps user accounts in a small SQLite store file and checks passwords against the Argon2id
 * hashes stored there. createWorkgroupFile makes the file with its two tables and a Format marker,
 * then adds the first account through setAccount. Every later use goes through openWorkgroup,
 * which accepts a file only if it is a non-empty regular file, others cannot write to it, and its
 * Format row holds the expected text. checkAccount also refuses any stored hash whose cost is too
 * high, before it runs the slow verification.
 */
#include "platform/dao/workgroup.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>

#include "platform/dao/engine_errors.h"
#include "platform/dao/engine_path.h"
#include "platform/dao/store/file_store.h"
#include "platform/files/host_errors.h"
#include "platform/files/unique_fd.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

const QString kFormat = QStringLiteral("Melodrome workgroup 1");

// sodium_init returns 0 the first time and 1 once already started, so calling it before every
// libsodium use is harmless; only a negative result raises.
void ensureSodium() {
    if (sodium_init() < 0)
        raiseError(err::OutOfMemory);
}

QByteArray hashPassword(const QString& password) {
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    // crypto_pwhash_str writes a NUL-terminated text into this buffer, and QByteArray(hash) copies
    // it up to that NUL.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        raiseError(err::OutOfMemory);
    }
    return QByteArray(hash);
}

// The costs a stored hash may name: up to libsodium's moderate level, which is above what we
// write. A hash that names more would hold the account check (and the start) for minutes.
constexpr qulonglong kMaxPasses = crypto_pwhash_OPSLIMIT_MODERATE;
// The m= field of a hash text counts KiB, so the byte limit is divided to compare like with like.
constexpr qulonglong kMaxMemoryKiB = crypto_pwhash_MEMLIMIT_MODERATE / 1024;

bool costWithinBounds(const QByteArray& hash) {
    // The hash must be argon2id, version 19, with one lane. At most ten digits per number keeps
    // toULongLong from overflowing. A hash made with the interactive limits (m=65536,t=2) passes;
    // m=1048576 fails the memory bound.
    static const QRegularExpression argon2id(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=(\\d{1,10}),t=(\\d{1,10}),p=1\\$"));
    const QRegularExpressionMatch m = argon2id.match(QString::fromLatin1(hash));
    return m.hasMatch() && m.captured(1).toULongLong() <= kMaxMemoryKiB &&
           m.captured(2).toULongLong() <= kMaxPasses;
}

// Accounts are read from a file that only trusted users can change: one that every user may
// write to could have been given any account.
void refuseWorldWritable(const QString& path, const QString& host) {
    struct stat st {};
    // A failed stat raises nothing here; the open that follows decides what happens to the file.
    if (::stat(QFile::encodeName(host).constData(), &st) == 0 && (st.st_mode & S_IWOTH) != 0) {
        raiseError(eng::NotWorkgroupFile,
                   QStringLiteral("The workgroup information file '%1' can be changed by every "
                                  "user and is not used. Remove the write permission of others "
                                  "(chmod o-w).")
                       .arg(path),
                   QStringLiteral("DAO"));
    }
}

// Opens a workgroup file for reading, or raises 3173.
std::unique_ptr<Connection> openWorkgroup(const QString& path, bool write) {
    const QString host = engineHostPath(path);
    const QFileInfo info(host);
    // An absent, non-regular or zero-size file is refused before SQLite ever opens it.
    if (!info.isFile() || info.size() == 0)
        raiseEngine(eng::NotWorkgroupFile, path);
    refuseWorldWritable(path, host);
    // Any RuntimeError while opening or querying, such as a missing MSysWorkgroup table, is
    // reported like a wrong Format value: as NotWorkgroupFile.
    try {
        auto db = openStoreFile(host, false, !write);
        auto s = db->cached(
            QStringLiteral("SELECT \"Value\" FROM \"MSysWorkgroup\" WHERE \"Key\"='Format'"));
        if (s->step() && s->column(0).toString() == kFormat)
            return db;
    } catch (const RuntimeError&) {
    }
    raiseEngine(eng::NotWorkgroupFile, path);
}

}  // namespace

bool isWorkgroupFile(const QString& path) {
    try {
        // The connection this returns is discarded at once; only whether it raised matters.
        openWorkgroup(path, false);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

void createWorkgroupFile(const QString& path, const QString& user, const QString& password) {
    const QString host = engineHostPath(path);
    if (host.isEmpty())
        raiseEngine(eng::WorkgroupMissing);
    // This check reports DatabaseExists; O_EXCL below still fails if the file appears in between.
    if (QFileInfo::exists(host))
        raiseEngine(eng::DatabaseExists, path);
    {
        // Created private and exclusively: the accounts are no one else's to read or replace.
        const files::UniqueFd created(::open(QFile::encodeName(host).constData(),
                                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!created.valid())
            files::raiseHostError(errno, host);
        // The inner block closes the store connection and the descriptor before setAccount opens
        // the file again.
        const auto db = openStoreFile(host, false, false);
        db->exec(
            QStringLiteral(
                "BEGIN; CREATE TABLE \"MSysWorkgroup\" (\"Key\" TEXT PRIMARY KEY, \"Value\" TEXT);"
                "CREATE TABLE \"MSysAccounts\" (\"Name\" TEXT PRIMARY KEY %1, "
                "\"Hash\" TEXT NOT NULL); COMMIT;")
                .arg(db->dialect().caseInsensitive()));
        // The Format row must be in place before setAccount, because openWorkgroup refuses any
        // file without it.
        auto s = db->cached(QStringLiteral("INSERT INTO \"MSysWorkgroup\" VALUES ('Format', ?)"));
        s->bind(1, kFormat);
        s->step();
    }
    setAccount(path, user, password);
}

void setAccount(const QString& path, const QString& user, const QString& password) {
    // A name that is empty or all blanks raises BadAccount, though by then the file already
    // exists.
    if (user.trimmed().isEmpty())
        raiseEngine(eng::BadAccount);
    auto db = openWorkgroup(path, true);
    // The upsert also rewrites Name, so the account keeps the spelling given most recently.
    auto s = db->cached(QStringLiteral(
        "INSERT INTO \"MSysAccounts\" VALUES (?, ?) ON CONFLICT (\"Name\") DO UPDATE SET "
        "\"Name\"=excluded.\"Name\", \"Hash\"=excluded.\"Hash\""));
    s->bind(1, user);
    s->bind(2, QString::fromLatin1(hashPassword(password)));
    s->step();
}

void checkAccount(const QString& path, const QString& user, const QString& password) {
    if (path.trimmed().isEmpty() || !QFileInfo::exists(engineHostPath(path))) {
        raiseEngine(eng::WorkgroupMissing);
    }
    auto db = openWorkgroup(path, false);
    auto s = db->cached(QStringLiteral("SELECT \"Hash\" FROM \"MSysAccounts\" WHERE \"Name\"=?"));
    s->bind(1, user);
    // An unknown name, a hash out of bounds and a wrong password all raise the same BadAccount, so
    // the caller cannot tell them apart.
    if (!s->step())
        raiseEngine(eng::BadAccount);
    const QByteArray hash = s->column(0).toString().toLatin1();
    // The cost is checked before verification, so a hash naming huge costs is never computed.
    if (!costWithinBounds(hash))
        raiseEngine(eng::BadAccount);
    const QByteArray utf8 = password.toUtf8();
    ensureSodium();
    if (crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                 static_cast<unsigned long long>(utf8.size())) != 0) {
        raiseEngine(eng::BadAccount);
    }
}

}  // namespace platform::dao
