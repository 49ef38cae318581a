#pragma once
// Database files in the states the engine refuses (missing, no database, damaged, held
// exclusively, a foreign SQLite file), made for real in a temporary folder.
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/dao/db_engine.h"
#include "platform/files/paths.h"

namespace db_test_files {

class Folder {
  public:
    // The Windows path the library takes.
    QString path(const QString& name) const {
        return platform::files::toWindowsPath(dir_.filePath(name));
    }
    QString host(const QString& name) const { return dir_.filePath(name); }

    QString database(const QString& name = QStringLiteral("t.mdb")) {
        platform::dao::DBEngine::instance().Workspaces(0).CreateDatabase(path(name)).Close();
        return path(name);
    }
    QString notADatabase(const QString& name = QStringLiteral("text.mdb")) {
        write(name, QByteArray("this is a letter, not a database\n").repeated(200));
        return path(name);
    }
    QString damaged(const QString& name = QStringLiteral("damaged.mdb")) {
        database(name);
        QFile f(host(name));
        f.open(QIODevice::ReadWrite);
        f.seek(100);  // the first page's b-tree header
        f.write(QByteArray(4000, '\xff'));
        return path(name);
    }
    QString foreignSqlite(const QString& name = QStringLiteral("plain.db")) {
        sqlite3* db = nullptr;
        sqlite3_open(host(name).toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE x (a)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return path(name);
    }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(host(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }

  private:
    QTemporaryDir dir_;
};

}  // namespace db_test_files
