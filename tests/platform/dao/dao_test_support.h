#pragma once
// Shared by the engine's tests: a fresh database of either store (a file in a temporary folder,
// or a database of the test program's one private PostgreSQL cluster), the error number a call
// raises, and a child process working on the same database.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "platform/dao/db_engine.h"
#include "platform/dao/value_text.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"
#include "tests/support/private_postgres.h"

namespace dao_test {

// The SHA-256 of a file's bytes, to tell that it did not change.
inline QByteArray digest(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

inline int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

inline QString descriptionOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RuntimeError& e) {
        return e.description();
    }
    return {};
}

// Runs one disabled test of this binary in a child process, as another program working on the
// database, whose path it finds in DAO_CHILD_DATABASE. Its exit code, or -1 when it hangs.
inline int runChild(const QString& test, const QString& db) {
    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DAO_CHILD_DATABASE", db);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + test, "--gtest_also_run_disabled_tests"});
    if (!child.waitForFinished(30000))
        return -1;
    return child.exitCode();
}

enum class Store { File, Server };

// The cluster of this test program, started when a case first asks for it and stopped when the
// program ends.
inline testing_support::PrivatePostgres& sharedServer() {
    static testing_support::PrivatePostgres server;
    return server;
}

class DaoTest : public ::testing::Test {
  protected:
    // The engine takes paths as the programs hold them; the host form is for checking files.
    QString path(const QString& name) const {
        return platform::files::toWindowsPath(dir.filePath(name));
    }
    QString host(const QString& name) const { return dir.filePath(name); }
    // Where this case keeps its database called name in the store it runs on: a file of the
    // case's folder, or a database of the cluster that no other case names (the engine creates
    // it when the case creates the catalogue).
    QString location(const QString& name) {
        if (store_ == Store::File)
            return path(name);
        testing_support::PrivatePostgres& server = sharedServer();
        if (!server.available())
            ADD_FAILURE() << "the private database server did not start: "
                          << server.whyNot().toStdString();
        static int cases = 0;
        if (caseNumber_ == 0)
            caseNumber_ = ++cases;
        QString database = QStringLiteral("case%1_").arg(caseNumber_);
        for (const QChar c : name) database += c.isLetterOrNumber() ? c.toLower() : QChar('_');
        return server.socketLocation(database);
    }
    platform::dao::Workspace ws() const { return engine.Workspaces(0); }
    platform::dao::Database create(const QString& name = QStringLiteral("t.mdb")) {
        return ws().CreateDatabase(location(name));
    }

    QTemporaryDir dir;
    platform::dao::DBEngine engine;
    Store store_ = Store::File;

  private:
    int caseNumber_ = 0;
};

// The cases of Fixture (a DaoTest) over both stores: TEST_P on a class derived from this one,
// instantiated with DAO_OVER_BOTH_STORES.
template <class Fixture>
class OnBothStores : public Fixture, public ::testing::WithParamInterface<Store> {
  protected:
    OnBothStores() { this->store_ = this->GetParam(); }
};
using StoreTest = OnBothStores<DaoTest>;

inline auto bothStores() {
    return ::testing::Values(Store::File, Store::Server);
}

inline std::string storeName(const ::testing::TestParamInfo<Store>& info) {
    return info.param == Store::File ? "File" : "Server";
}

// Instantiates a suite of StoreTest cases over both stores.
#define DAO_OVER_BOTH_STORES(suite) \
    INSTANTIATE_TEST_SUITE_P(Stores, suite, dao_test::bothStores(), dao_test::storeName)

inline std::string text(const platform::Variant& v) {
    return platform::dao::valueToText(v).toStdString();
}

}  // namespace dao_test
