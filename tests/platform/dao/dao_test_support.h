#pragma once
// Shared by the engine's tests: a fresh database of either store (tests/support/stores.h), the
// error number a call raises, and a child process working on the same database.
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
#include "tests/support/error_of.h"
#include "tests/support/stores.h"

namespace dao_test {

// The SHA-256 of a file's bytes, to tell that it did not change.
inline QByteArray digest(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

using testing_support::errorOf;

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

using testing_support::OnBothStores;
using testing_support::sharedServer;
using testing_support::Store;

class DaoTest : public ::testing::Test, protected testing_support::StoreCase {
  protected:
    // The engine takes paths as the programs hold them; the host form is for checking files.
    QString path(const QString& name) const {
        return platform::files::toWindowsPath(dir.filePath(name));
    }
    QString host(const QString& name) const { return dir.filePath(name); }
    // Where this case keeps its database called name in the store it runs on.
    QString location(const QString& name) { return locationIn(path(name), name); }
    platform::dao::Workspace ws() const { return engine.Workspaces(0); }
    platform::dao::Database create(const QString& name = QStringLiteral("t.mdb")) {
        return ws().CreateDatabase(location(name));
    }

    QTemporaryDir dir;
    platform::dao::DBEngine engine;
};

using StoreTest = OnBothStores<DaoTest>;

inline std::string text(const platform::Variant& v) {
    return platform::dao::valueToText(v).toStdString();
}

}  // namespace dao_test
