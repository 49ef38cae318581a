#include <QDir>
#include <QFileInfo>

#include "platform/dao/db_engine.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/workgroup.h"
#include "platform/settings/settings_store.h"
#include "tools/melodrome-db/command_list.h"
#include "tools/melodrome-db/demo_catalogue.h"
#include "tools/melodrome-db/workspace_password.h"
#include "utilities/maintenance/backup_folder.h"

namespace melodrome_db {

Command demoCommand() {
    Command c;
    c.name = QStringLiteral("demo");
    c.synopsis = QStringLiteral("DIR [--rows N]");
    c.help = QStringLiteral(
        "Creates DIR/Z_Vorn.mdb, a sample music catalogue (artists, albums, tracks and the\n"
        "identity table), the workgroup file DIR/Z_VORN.MDW and the back-up folder\n"
        "DIR/BackupDB, and remembers both files in the settings of the Utilities program so\n"
        "that it opens them without asking.\n"
        "--rows N makes about N tracks (default 3000).");
    c.valueOptions = {QStringLiteral("--rows")};
    c.minPositional = c.maxPositional = 1;
    c.run = [](const Arguments& a) {
        bool ok = true;
        const int rows =
            a.values.value(QStringLiteral("--rows"), QStringLiteral("3000")).toInt(&ok);
        if (!ok || rows < 1) {
            printError(QStringLiteral("melodrome-db demo: --rows takes a positive number"));
            return kBadUsage;
        }
        const QString dir = QFileInfo(a.positional[0]).absoluteFilePath();
        if (!QDir().mkpath(dir)) {
            printError(QStringLiteral("melodrome-db: cannot create the folder %1").arg(dir));
            return kRefused;
        }
        const auto password = installationWorkspacePassword(QStringLiteral("demo"));
        if (!password) {
            return kRefused;
        }
        const QString database = enginePath(dir + QStringLiteral("/Z_Vorn.mdb"));
        const QString workgroup = enginePath(dir + QStringLiteral("/Z_VORN.MDW"));
        // Both files are new, or nothing is made.
        for (const QString& name : {QStringLiteral("/Z_Vorn.mdb"), QStringLiteral("/Z_VORN.MDW")}) {
            if (QFileInfo::exists(dir + name)) {
                platform::dao::raiseEngine(platform::dao::eng::DatabaseExists, dir + name);
            }
        }
        platform::dao::DBEngine engine;
        auto ws = engine.Workspaces(0);
        auto db = ws.CreateDatabase(database);
        fillDemoCatalogue(ws, db, rows);
        db.Close();
        if (!utilities::makeBackupFolder(dir)) {
            printError(
                QStringLiteral("melodrome-db: cannot create the folder %1/BackupDB").arg(dir));
            return kRefused;
        }
        platform::dao::createWorkgroupFile(workgroup, QStringLiteral("Melodrome"), *password);
        const QString app = QStringLiteral("KORVA_Ltd");
        platform::settings::SaveSetting(app, QStringLiteral("File Locations"),
                                        QStringLiteral("Database"), database);
        platform::settings::SaveSetting(app, QStringLiteral("Options"),
                                        QStringLiteral("SystemDB32"), workgroup);
        return kDone;
    };
    return c;
}

}  // namespace melodrome_db
