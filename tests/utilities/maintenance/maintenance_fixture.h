#pragma once
// A database of the main product in the sandbox's C: drive, a view that records what the
// operations do to the window, and the scripted host for their boxes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "platform/dao/db_engine.h"
#include "platform/dao/stores/sqlite/repair.h"
#include "platform/runtime/app.h"
#include "platform/runtime/error.h"
#include "platform/settings/installation_settings.h"
#include "platform/ui/pointer.h"
#include "tests/support/sandbox.h"
#include "tests/support/scripted_ui_host.h"
#include "utilities/maintenance/operation_view.h"
#include "utilities/state/program_state.h"

namespace maintenance_test {

class RecordingView : public utilities::OperationView {
  public:
    void setStatus(const QString& text) override { statuses.push_back(text); }
    // The window's pointer as the main window sets it, so that each box records it.
    void setBusy(bool busy) override {
        busyChanges.push_back(busy);
        platform::ui::setWindowPointer(nullptr,
                                       busy ? platform::ui::vbHourglass : platform::ui::vbDefault);
    }
    void repaintNow() override { ++repaints; }
    QString status() const { return statuses.empty() ? QString() : statuses.back(); }

    std::vector<QString> statuses;
    std::vector<bool> busyChanges;
    int repaints = 0;
};

// Installation settings for one test, removed again after it.
class ScopedInstallationSettings {
  public:
    explicit ScopedInstallationSettings(const QByteArray& text)
        : file_(platform::settings::installationSettingsFiles().first()) {
        QDir().mkpath(QFileInfo(file_).absolutePath());
        QFile f(file_);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        QFile::setPermissions(file_, QFile::ReadOwner | QFile::WriteOwner);
    }
    ~ScopedInstallationSettings() { QFile::remove(file_); }
    ScopedInstallationSettings(const ScopedInstallationSettings&) = delete;
    ScopedInstallationSettings& operator=(const ScopedInstallationSettings&) = delete;

  private:
    QString file_;
};

class MaintenanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setExeNameOverride("Utilities");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A table's cases are named "Test/Case": one folder each, not a folder per table.
        folder_ = QString("T_%1").arg(info->name()).replace('/', '_');
        QDir(cRoot()).mkpath(folder_);
        dbPath = QString("C:\\%1\\Z_Vorn.mdb").arg(folder_);
        makeDatabase(dbPath, 50, "old");
        utilities::gstrDBPath = dbPath;
    }
    void TearDown() override { platform::setExeNameOverride({}); }

    static QString cRoot() { return testing_support::sandboxRoot() + "/c"; }
    QString hostOf(const QString& relative) const {
        return cRoot() + "/" + folder_ + "/" + relative;
    }
    QString winOf(const QString& relative) const {
        return QString("C:\\%1\\%2").arg(folder_, QString(relative).replace('/', '\\'));
    }

    // A table of rows whose marker text tells one database's content from another's.
    static void makeDatabase(const QString& path, int rows, const QString& marker) {
        platform::dao::DBEngine engine;
        auto db = engine.Workspaces(0).CreateDatabase(path);
        db.Execute("CREATE TABLE Tracks (Id LONG, Title TEXT(50), Notes MEMO)");
        for (int i = 0; i < rows; ++i) {
            db.Execute(
                QString("INSERT INTO Tracks VALUES (%1, '%2', 'note %1')").arg(i).arg(marker));
        }
        db.Close();
    }

    // Number of rows and the marker of the first one; (-1, "") when the file does not open.
    static std::pair<int, QString> contentOf(const QString& path) {
        try {
            platform::dao::DBEngine engine;
            auto db = engine.Workspaces(0).OpenDatabase(path);
            auto rs = db.OpenRecordset("SELECT Title FROM Tracks");
            int count = 0;
            QString marker;
            for (; !rs.Eof(); rs.MoveNext()) {
                if (count++ == 0) {
                    marker = rs[0].Value().asString();
                }
            }
            rs.Close();
            db.Close();
            return {count, marker};
        } catch (const platform::RuntimeError&) {
            return {-1, {}};
        }
    }

    static QByteArray bytesOf(const QString& hostPath) {
        QFile f(hostPath);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    QString folder_;
    QString dbPath;
    RecordingView view;
};

}  // namespace maintenance_test
