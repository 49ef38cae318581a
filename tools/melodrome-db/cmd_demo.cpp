/*
 * Defines the demo command. It builds a sample catalogue in a local folder or on a server, adds
 * its workgroup file and back-up folder, and records both files in the settings the Utilities
 * program reads. demoPlace settles every location first. The run then checks --rows, makes the
 * folder, gets the workgroup password and refuses if any new file exists. Only after that does it
 * create and fill the database. The settings are saved last, so a failure at any earlier step
 * leaves them as they were.
 */
#include <QDir>
#include <QFileInfo>

#include "platform/dao/db_engine.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/location.h"
#include "platform/dao/workgroup.h"
#include "platform/settings/installation_settings.h"
#include "platform/settings/settings_store.h"
#include "platform/settings/user_folders.h"
#include "tools/melodrome-db/command_list.h"
#include "tools/melodrome-db/demo_catalogue.h"
#include "tools/melodrome-db/workspace_password.h"
#include "utilities/maintenance/backup_folder.h"

namespace melodrome_db {

namespace {

// Where the sample goes: a folder given holds the catalogue, the workgroup file and the
// back-up folder; a catalogue on a server keeps its workgroup file (always a local file) in
// the user's data folder, and its back-ups under the installation's back-up folder.
struct DemoPlace {
    // The location passed to CreateDatabase: a server location unchanged, or the engine form of
    // the local file.
    QString database;
    QString folder;        // host folder of the workgroup file
    QString backupParent;  // host folder that gets BackupDB
    QStringList newFiles;  // host files that must not exist yet
};

DemoPlace demoPlace(const QString& given) {
    // For a server, the folder name comes from the catalogue name with each slash turned into an
    // underscore. A name "a/b" therefore gives one folder level, .../melodrome/server-a_b.
    if (platform::dao::isServerLocation(given)) {
        const QString name =
            platform::dao::catalogueName(*platform::dao::databaseLocation(given).server);
        const QString folder = platform::settings::userDataFolder() +
                               QStringLiteral("/melodrome/server-") +
                               QString(name).replace(QLatin1Char('/'), QLatin1Char('_'));
        // Only the workgroup file is listed as new, since a catalogue on a server is not a host
        // file.
        return {given, folder, platform::settings::backupFolder(),
                {folder + QStringLiteral("/Z_VORN.MDW")}};
    }
    // DIR is made absolute first, so a relative DIR is taken from the current directory. newFiles
    // stay host paths for QFileInfo::exists, while database is converted for the engine.
    const QString dir = QFileInfo(given).absoluteFilePath();
    return {enginePath(dir + QStringLiteral("/Z_Vorn.mdb")), dir, dir,
            {dir + QStringLiteral("/Z_Vorn.mdb"), dir + QStringLiteral("/Z_VORN.MDW")}};
}

}  // namespace

Command demoCommand() {
    Command c;
    c.name = QStringLiteral("demo");
    c.synopsis = QStringLiteral("DIR|SERVER [--rows N]");
    c.help = QStringLiteral(
        "Creates DIR/Z_Vorn.mdb, a sample music catalogue (artists, albums, tracks and the\n"
        "identity table), the workgroup file DIR/Z_VORN.MDW and the back-up folder\n"
        "DIR/BackupDB, and remembers both files in the settings of the Utilities program so\n"
        "that it opens them without asking. Given a server location (postgresql://... or\n"
        "service=NAME) instead of DIR, the catalogue is made there, the workgroup file in\n"
        "~/.local/share/melodrome/server-<name>, and BackupDB under the back-up folder.\n"
        "--rows N makes about N tracks (default 3000).");
    c.valueOptions = {QStringLiteral("--rows")};
    c.minPositional = c.maxPositional = 1;
    c.run = [](const Arguments& a) {
        bool ok = true;
        // --rows defaults to 3000. A value such as "10k" makes toInt clear ok, and zero or a
        // negative number fails the range test; both exit with status 2.
        const int rows =
            a.values.value(QStringLiteral("--rows"), QStringLiteral("3000")).toInt(&ok);
        if (!ok || rows < 1) {
            printError(QStringLiteral("melodrome-db demo: --rows takes a positive number"));
            return kBadUsage;
        }
        const DemoPlace place = demoPlace(a.positional[0]);
        // mkpath also succeeds when the folder already exists, so a repeated run fails later, at
        // the existing-file check, rather than here.
        if (!QDir().mkpath(place.folder)) {
            printError(QStringLiteral("melodrome-db: cannot create the folder %1").arg(place.folder));
            return kRefused;
        }
        // The password is fetched before any file is made. An empty result ends the run with
        // status 1, and this code prints no line for it.
        const auto password = installationWorkspacePassword(QStringLiteral("demo"));
        if (!password) {
            return kRefused;
        }
        const QString workgroup = enginePath(place.folder + QStringLiteral("/Z_VORN.MDW"));
        // The files are new, or nothing is made (a server refuses a catalogue it holds already).
        for (const QString& host : place.newFiles) {
            if (QFileInfo::exists(host)) {
                // The first existing file is reported as the engine's DatabaseExists error, naming
                // that host path.
                platform::dao::raiseEngine(platform::dao::eng::DatabaseExists, host);
            }
        }
        platform::dao::DBEngine engine;
        auto ws = engine.Workspaces(0);
        // The catalogue is created and filled through one workspace, then closed before the
        // back-up folder and workgroup file are made.
        auto db = ws.CreateDatabase(place.database);
        fillDemoCatalogue(ws, db, rows);
        db.Close();
        if (!utilities::makeBackupFolder(place.backupParent)) {
            printError(QStringLiteral("melodrome-db: cannot create the folder %1/BackupDB")
                           .arg(place.backupParent));
            return kRefused;
        }
        // workgroup is the engine form of the path. The same string is saved in the settings
        // below, so the file made and the file remembered match.
        platform::dao::createWorkgroupFile(workgroup, QStringLiteral("Melodrome"), *password);
        const QString app = QStringLiteral("KORVA_Ltd");
        // Both settings go under one application name: the database location under File Locations
        // and the workgroup file under Options.
        platform::settings::SaveSetting(app, QStringLiteral("File Locations"),
                                        QStringLiteral("Database"), place.database);
        platform::settings::SaveSetting(app, QStringLiteral("Options"),
                                        QStringLiteral("SystemDB32"), workgroup);
        return kDone;
    };
    return c;
}

}  // namespace melodrome_db
