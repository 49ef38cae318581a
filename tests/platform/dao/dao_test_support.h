#pragma once
// Shared by the engine's tests: a temporary folder with a fresh database, and the error number a
// call raises.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "platform/dao/db_engine.h"
#include "platform/dao/value_text.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"

namespace dao_test {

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

class DaoTest : public ::testing::Test {
  protected:
    // The engine takes paths as the programs hold them; the host form is for checking files.
    QString path(const QString& name) const {
        return platform::files::toWindowsPath(dir.filePath(name));
    }
    QString host(const QString& name) const { return dir.filePath(name); }
    platform::dao::Workspace ws() const { return engine.Workspaces(0); }
    platform::dao::Database create(const QString& name = QStringLiteral("t.mdb")) {
        return ws().CreateDatabase(path(name));
    }

    QTemporaryDir dir;
    platform::dao::DBEngine engine;
};

inline std::string text(const platform::Variant& v) {
    return platform::dao::valueToText(v).toStdString();
}

}  // namespace dao_test
