#pragma once
// Shared helpers of the files conformance tests: a fresh folder on drive C: per test, file
// content in and out on the host side, and the error number an operation raises.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/files/drives.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"
#include "tests/support/error_of.h"
#include "tests/support/sandbox.h"

namespace files_test {

using testing_support::errorOf;

inline void writeHost(const QString& hostPath, const QByteArray& bytes) {
    QFile f(hostPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << hostPath.toStdString();
    f.write(bytes);
}

inline QByteArray readHost(const QString& hostPath) {
    QFile f(hostPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Maps drives for one test and puts the sandbox's mapping back afterwards.
class ScopedDrives {
  public:
    explicit ScopedDrives(const QString& mapping)
        : saved_(qEnvironmentVariable("MELODROME_DRIVES")) {
        qputenv("MELODROME_DRIVES", mapping.toUtf8());
        platform::files::reloadDriveTable();
    }
    ~ScopedDrives() {
        qputenv("MELODROME_DRIVES", saved_.toUtf8());
        platform::files::reloadDriveTable();
    }
    ScopedDrives(const ScopedDrives&) = delete;
    ScopedDrives& operator=(const ScopedDrives&) = delete;

  private:
    QString saved_;
};

// A fresh folder on drive C: (the sandbox's c folder): host() on the host side, win() as the
// program sees it. The current drive is C: and its current folder the root.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::files::reloadDriveTable();
        platform::files::ChDrive(QStringLiteral("C"));
        platform::files::ChDir(QStringLiteral("C:\\"));
        ASSERT_TRUE(dir_.isValid());
        name_ = QDir(dir_.path()).dirName();
    }
    QString host(const QString& rel = {}) const {
        return rel.isEmpty() ? dir_.path() : dir_.path() + u'/' + rel;
    }
    QString win(const QString& rel = {}) const {
        return QStringLiteral("C:\\") + name_ + (rel.isEmpty() ? QString() : u'\\' + rel);
    }
    QString makeFile(const QString& rel, const QByteArray& bytes = "x") const {
        writeHost(host(rel), bytes);
        return win(rel);
    }

  private:
    QTemporaryDir dir_{testing_support::sandboxRoot() + QStringLiteral("/c/T-XXXXXX")};
    QString name_;
};

}  // namespace files_test
