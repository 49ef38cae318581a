#pragma once
// Database files in the states the engine refuses (missing, no database, damaged, held
// exclusively, a foreign SQLite file), made for real in a temporary folder; and the databases of
// a case in the store it runs on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/dao/db_engine.h"
#include "platform/dao/location.h"
#include "platform/files/paths.h"
#include "tests/support/stores.h"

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

// A fixture whose case keeps its databases in the store it runs on.
class StoreFixture : public ::testing::Test, protected testing_support::StoreCase {
  protected:
    QString location(const QString& name) { return locationIn(files.path(name), name); }
    // A new, empty database called name; where it is.
    QString database(const QString& name = QStringLiteral("t.mdb")) {
        const QString at = location(name);
        platform::dao::DBEngine::instance().Workspaces(0).CreateDatabase(at).Close();
        return at;
    }
    // A database that holds no catalogue of the engine: a plain SQLite file, or a database that
    // another program made on the server.
    QString foreignDatabase(const QString& name = QStringLiteral("plain.db")) {
        if (!onServer())
            return files.foreignSqlite(name);
        const QString at = location(name);
        const QByteArray database = platform::dao::databaseLocation(at).server->value("dbname");
        EXPECT_TRUE(testing_support::sharedServer().createDatabase(QString::fromUtf8(database)));
        return at;
    }

    Folder files;
};

}  // namespace db_test_files
