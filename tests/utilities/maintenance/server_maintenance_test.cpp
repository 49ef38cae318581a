// The four maintenance commands on a catalogue of a real server, through the window's flows:
// back up into a file under the installation's back-up folder, restore from such a file in one
// transaction, repair and compact in place, and each refused while another session uses it.
#include <libpq-fe.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <memory>
#include <optional>

#include "platform/dao/location.h"
#include "platform/dao/stores/postgresql/connection.h"
#include "platform/files/paths.h"
#include "platform/settings/installation_settings.h"
#include "platform/ui/msgbox.h"
#include "tests/support/planted_link.h"
#include "tests/support/private_postgres.h"
#include "tests/utilities/maintenance/maintenance_fixture.h"
#include "utilities/maintenance/backup_restore.h"
#include "utilities/maintenance/database_copy.h"
#include "utilities/maintenance/frm_backup.h"
#include "utilities/maintenance/repair.h"

using namespace utilities;
using namespace maintenance_test;
using testing_support::ScriptedUiHost;
namespace ui = platform::ui;

namespace {

testing_support::PrivatePostgres& server() {
    static testing_support::PrivatePostgres cluster;
    return cluster;
}

int pressOk(QDialog& d) {
    auto& dialog = static_cast<frmBackup&>(d);
    dialog.cmdOk->click();
    return dialog.result();
}

class ServerMaintenance : public MaintenanceTest {
  protected:
    void SetUp() override {
        MaintenanceTest::SetUp();
        if (!server().available())
            GTEST_FAIL() << "the private database server did not start: "
                         << server().whyNot().toStdString();
        static int cases = 0;
        catalogue = server().socketLocation(QStringLiteral("shop%1").arg(++cases));
        makeDatabase(catalogue, 40, "server");
        gstrDBPath = catalogue;
        settings.emplace("BackupFolder = " + hostOf("Backups").toUtf8() + "\n");
    }
    // A plain session of the catalogue's database, as psql or another workstation holds one.
    std::unique_ptr<platform::dao::postgresql::Connection> otherSession() const {
        return std::make_unique<platform::dao::postgresql::Connection>(
            platform::dao::databaseLocation(catalogue));
    }
    QString backupFile() const { return hostOf("Backups/BackupDB/" + catalogueName() + ".BAK"); }
    QString catalogueName() const {
        return platform::dao::catalogueName(*platform::dao::databaseLocation(catalogue).server);
    }
    // Runs the Back up or Restore command as the window does, OK pressed on the proposals.
    std::vector<testing_support::BoxEvent> run(bool backup, int answers = 1) {
        ScriptedUiHost ui;
        ui.onModal(pressOk);
        for (int i = 0; i < answers; ++i) ui.answerBox(ui::vbOK);
        BackupDialogWindow dialog(nullptr);
        if (backup)
            Backup_Db(view, dialog);
        else
            Restore_Db(view, dialog);
        return ui.boxes();
    }

    QString catalogue;
    std::optional<ScopedInstallationSettings> settings;
};

}  // namespace

// Back up writes the catalogue into a database file that opens anywhere, in the folder it makes
// under the installation's back-up folder, keeping the earlier back-up as a generation; Restore
// brings that content back into the server catalogue.
TEST_F(ServerMaintenance, BackUpIntoAFileAndRestoreFromIt) {
    auto boxes = run(true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "Database successfully copied.");
    EXPECT_EQ(contentOf(platform::files::toWindowsPath(backupFile())),
              std::make_pair(40, QString("server")));
    EXPECT_EQ(QFile::permissions(backupFile()) &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions())
        << "a copy of the server's catalogue is not for every user of this machine";

    {
        platform::dao::DBEngine engine;
        auto db = engine.Workspaces(0).OpenDatabase(catalogue);
        db.Execute("DELETE FROM Tracks WHERE Id >= 10");
        db.Execute("UPDATE Tracks SET Title = 'changed'");
        db.Close();
    }
    boxes = run(true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(contentOf(platform::files::toWindowsPath(backupFile())),
              std::make_pair(10, QString("changed")));
    const QString earlier = hostOf("Backups/BackupDB/" + catalogueName() + ".1.BAK");
    EXPECT_EQ(contentOf(platform::files::toWindowsPath(earlier)),
              std::make_pair(40, QString("server")));

    // The earlier back-up restored: the server holds its rows again.
    QFile::remove(backupFile());
    ASSERT_TRUE(QFile::rename(earlier, backupFile()));
    boxes = run(false);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "Database successfully copied.");
    EXPECT_EQ(contentOf(catalogue), std::make_pair(40, QString("server")));
}

// While another session uses the catalogue, Restore changes nothing, and neither does a
// back-up file that is no sound database of the engine.
TEST_F(ServerMaintenance, RestoreIsRefusedWhileInUseAndFromAnythingButASoundBackUp) {
    ASSERT_EQ(run(true).size(), 1u);
    {
        const auto other = otherSession();
        const auto boxes = run(false);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].prompt, "Database successfully copied.");
        EXPECT_TRUE(boxes[0].prompt.contains("in use")) << boxes[0].prompt.toStdString();
    }
    EXPECT_EQ(contentOf(catalogue), std::make_pair(40, QString("server")));

    QFile garbage(backupFile());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    const auto boxes = run(false);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].prompt, "Database successfully copied.");
    EXPECT_EQ(contentOf(catalogue), std::make_pair(40, QString("server")));
}

// Repair and compaction work on the server in place, with no work file anywhere, and are
// refused while another session is connected.
TEST_F(ServerMaintenance, RepairAndCompactInPlaceUnlessInUse) {
    for (const int mode : {kModeRepair, kModeCompact, kModeRepairAndCompact}) {
        SCOPED_TRACE(mode);
        ScriptedUiHost ui;
        EXPECT_TRUE(repairDatabase(catalogue, mode, [](const QString&) { return true; }).isDone());
        EXPECT_EQ(contentOf(catalogue), std::make_pair(40, QString("server")));
        const auto other = otherSession();
        const Outcome refused =
            repairDatabase(catalogue, mode, [](const QString&) { return true; });
        EXPECT_FALSE(refused.isDone());
        EXPECT_EQ(refused.error, 3196);
    }
    EXPECT_EQ(QDir(hostOf("")).entryList(QDir::Files | QDir::Hidden).filter(".BAK"), QStringList());
}

// A back-up file that another user replaced by a link, in a back-up folder all may write: the
// back-up is refused, nothing is written through the link, and no name of ours is given to it.
TEST_F(ServerMaintenance, ALinkPlantedAsTheBackUpIsNotWrittenThrough) {
    if (!testing_support::canPlantLinks()) {
        GTEST_SKIP() << "a link of another user can only be made as root";
    }
    const QString folder = hostOf("Backups/BackupDB");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    QFile privateFile(hostOf("private"));
    ASSERT_TRUE(privateFile.open(QIODevice::WriteOnly));
    privateFile.write("private");
    privateFile.close();
    ASSERT_TRUE(testing_support::plantLink(hostOf("private"), backupFile()));
    const auto boxes = run(true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].prompt, "Database successfully copied.");
    EXPECT_EQ(bytesOf(hostOf("private")), "private");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden),
              QStringList{catalogueName() + ".BAK"});
}
