#include "platform/dao/workgroup.h"

#include <sodium.h>

#include <QFileInfo>

#include "platform/dao/engine_errors.h"
#include "platform/dao/engine_path.h"
#include "platform/dao/sqlite_db.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

const QString kFormat = QStringLiteral("Melodrome workgroup 1");

void ensureSodium() {
    if (sodium_init() < 0)
        raiseError(err::OutOfMemory);
}

QByteArray hashPassword(const QString& password) {
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        raiseError(err::OutOfMemory);
    }
    return QByteArray(hash);
}

// Opens a workgroup file for reading, or raises 3173.
std::unique_ptr<Connection> openWorkgroup(const QString& path, bool write) {
    const QString host = engineHostPath(path);
    const QFileInfo info(host);
    if (!info.isFile() || info.size() == 0)
        raiseEngine(eng::NotWorkgroupFile, path);
    try {
        auto db = std::make_unique<Connection>(host, false, !write);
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
    if (QFileInfo::exists(host))
        raiseEngine(eng::DatabaseExists, path);
    {
        Connection db(host, true, false);
        db.exec(QStringLiteral(
            "BEGIN; CREATE TABLE \"MSysWorkgroup\" (\"Key\" TEXT PRIMARY KEY, \"Value\" TEXT);"
            "CREATE TABLE \"MSysAccounts\" (\"Name\" TEXT PRIMARY KEY COLLATE NOCASE, "
            "\"Hash\" TEXT NOT NULL); COMMIT;"));
        auto s = db.cached(QStringLiteral("INSERT INTO \"MSysWorkgroup\" VALUES ('Format', ?)"));
        s->bind(1, kFormat);
        s->step();
    }
    setAccount(path, user, password);
}

void setAccount(const QString& path, const QString& user, const QString& password) {
    if (user.trimmed().isEmpty())
        raiseEngine(eng::BadAccount);
    auto db = openWorkgroup(path, true);
    auto s = db->cached(QStringLiteral("INSERT OR REPLACE INTO \"MSysAccounts\" VALUES (?, ?)"));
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
    if (!s->step())
        raiseEngine(eng::BadAccount);
    const QByteArray hash = s->column(0).toString().toLatin1();
    const QByteArray utf8 = password.toUtf8();
    ensureSodium();
    if (crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                 static_cast<unsigned long long>(utf8.size())) != 0) {
        raiseEngine(eng::BadAccount);
    }
}

}  // namespace platform::dao
