// melodrome-db as scripts use it: its output, its exit statuses, and the database it holds open
// while it reads statements from standard input; each command that takes a database on a file
// and on a catalogue of a server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "platform/dao/db_engine.h"
#include "platform/dao/location.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/files/share_lock.h"
#include "platform/runtime/error.h"
#include "platform/settings/settings_store.h"
#include "platform/settings/user_folders.h"
#include "tests/support/error_of.h"
#include "tests/support/stores.h"

namespace {

using testing_support::errorOf;

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

ToolRun tool(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(QStringLiteral(MELODROME_DB_EXE), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

class MelodromeDbCases : public ::testing::Test, protected testing_support::StoreCase {
  protected:
    QString file(const QString& name) const { return dir.filePath(name); }
    // The database called name in the store the case runs on, as a script names it, and as the
    // engine takes it.
    QString database(const QString& name) { return locationIn(file(name), name); }
    QString engineName(const QString& name) {
        return locationIn(platform::files::toWindowsPath(file(name)), name);
    }
    // A database that holds no catalogue: a text file, or a database another program made on
    // the server.
    QString notACatalogue(const QString& name) {
        if (onServer()) {
            const QString at = database(name);
            EXPECT_TRUE(testing_support::sharedServer().createDatabase(
                QString::fromUtf8(platform::dao::databaseLocation(at).server->value("dbname"))));
            return at;
        }
        QFile notes(file(name));
        EXPECT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("shopping list\n");
        return file(name);
    }
    // A session of `sql` reading standard input, once it has made table t and shown its row.
    void startSession(QProcess& session, const QString& at) {
        session.start(QStringLiteral(MELODROME_DB_EXE), {"sql", at});
        session.write("CREATE TABLE t (n LONG)\nINSERT INTO t (n) VALUES (7)\nSELECT n FROM t\n");
        ASSERT_TRUE(session.waitForReadyRead(30000));
        EXPECT_EQ(session.readAllStandardOutput(), "7\n");
    }
    QTemporaryDir dir;
};
class MelodromeDb : public testing_support::OnBothStores<MelodromeDbCases> {};
OVER_BOTH_STORES(MelodromeDb);
// The command line itself, and what only files are.
class MelodromeDbFile : public MelodromeDbCases {};

}  // namespace

// Usage errors, the bare command among them, go to standard error with status 2; the help
// that was asked for goes to standard output.
TEST_F(MelodromeDbFile, UsageAndHelp) {
    const ToolRun bare = tool({});
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_TRUE(bare.err.startsWith("usage: melodrome-db COMMAND")) << bare.err.toStdString();
    EXPECT_TRUE(bare.err.contains("\n  backup [FILE]")) << "the commands are listed";
    for (const char* help : {"--help", "-h"}) {
        const ToolRun asked = tool({help});
        EXPECT_EQ(asked.status, 0) << help;
        EXPECT_EQ(asked.out, bare.err) << help;
        EXPECT_EQ(asked.err, "") << help;
    }
    const ToolRun nonsense = tool({"nonsense"});
    EXPECT_EQ(nonsense.status, 2);
    EXPECT_EQ(nonsense.out, "");
    EXPECT_EQ(nonsense.err, "melodrome-db: unknown command nonsense (melodrome-db --help)\n");
    const ToolRun tooMany = tool({"create", "a", "b"});
    EXPECT_EQ(tooMany.out, "");
    EXPECT_EQ(tooMany.err, "usage: melodrome-db create FILE\n");
    for (const char* command :
         {"workgroup", "create", "demo", "sql", "tables", "fields", "check"}) {
        const ToolRun r = tool({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: melodrome-db %1").arg(command)));
    }
    EXPECT_EQ(tool({"create"}).status, 2);
    EXPECT_EQ(tool({"create", "a", "b"}).status, 2);
    EXPECT_EQ(tool({"sql", file("x.mdb"), "--bogus"}).status, 2);
}

// "--rows N" and "--rows=N" alike, a missing value is bad usage, and "--" ends the options.
TEST_F(MelodromeDbFile, OptionsAreReadTheStandardWay) {
    EXPECT_EQ(tool({"demo", file("a"), "--rows", "20"}).status, 0);
    EXPECT_EQ(tool({"demo", "--rows=20", file("b")}).status, 0);
    EXPECT_EQ(tool({"sql", file("b/Z_Vorn.mdb"), "SELECT count(*) FROM Tracks"}).out,
              tool({"sql", file("a/Z_Vorn.mdb"), "SELECT count(*) FROM Tracks"}).out);
    const ToolRun missing = tool({"demo", file("c"), "--rows"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "melodrome-db demo: Missing value after '--rows'.\n");
    EXPECT_FALSE(QFile::exists(file("c")));
    const ToolRun unknown = tool({"demo", file("c"), "--bogus"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "melodrome-db demo: Unknown option 'bogus'.\n");

    const ToolRun ended = tool({"check", "--", "--help"});
    EXPECT_EQ(ended.status, 1) << "a file named --help, not the help";
    EXPECT_TRUE(ended.err.startsWith("melodrome-db check: --help: ")) << ended.err.toStdString();
}

// What is no database of the engine is named in the refusal as the user typed it, by check and
// by the other commands alike.
TEST_P(MelodromeDb, CheckOfWhatIsNoDatabaseNamesIt) {
    const QString missing = database("missing.mdb");
    for (const QString& given : {notACatalogue("notes.txt"), missing}) {
        const ToolRun r = tool({"check", given});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.startsWith("melodrome-db check: " + given + ": ")) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1);
        EXPECT_FALSE(r.err.contains("\\")) << "no Windows path: " << r.err.toStdString();
    }
    const ToolRun tables = tool({"tables", missing});
    EXPECT_EQ(tables.status, 1);
    EXPECT_TRUE(tables.err.contains("'" + missing + "'")) << tables.err.toStdString();
}

TEST_P(MelodromeDb, CreateStatementsAndListings) {
    const QString db = database("db.mdb");
    ASSERT_EQ(tool({"create", db}).status, 0);
    const ToolRun again = tool({"create", db});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err.count('\n'), 1) << "one clear line";
    EXPECT_TRUE(again.err.contains("3204"));
    EXPECT_EQ(tool({"sql", db, "CREATE TABLE [a b] (n LONG, t TEXT(10), c CURRENCY)"}).status, 0);
    EXPECT_EQ(tool({"sql", db, "INSERT INTO [a b] (n, t, c) VALUES (1, 'x\ty', 2.5)"}).status, 0);
    const ToolRun rows = tool({"sql", db, "SELECT * FROM [a b]", "--header"});
    EXPECT_EQ(rows.out, "n\tt\tc\n1\tx y\t2.5\n");
    EXPECT_EQ(tool({"tables", db}).out,
              "MSysObjects\tsystem table\nMSysColumns\tsystem table\na b\ttable\n");
    EXPECT_EQ(tool({"fields", db, "A B"}).out, "n\t4\t4\nt\t10\t10\nc\t5\t8\n");
    EXPECT_EQ(tool({"fields", db, "none"}).status, 1);
    EXPECT_EQ(tool({"check", db}).out, "sound\n");
    EXPECT_EQ(tool({"sql", db, "SELECT * FROM missing"}).status, 1);
}

TEST_F(MelodromeDbFile, RefusesWhatIsNoDatabase) {
    QFile junk(file("junk.mdb"));
    junk.open(QIODevice::WriteOnly);
    junk.write(QByteArray(5000, 'j'));
    junk.close();
    const QByteArray before = QByteArray(5000, 'j');
    for (const char* command : {"tables", "check"}) {
        const ToolRun r = tool({command, file("junk.mdb")});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_TRUE(r.err.contains("3049")) << r.err.toStdString();
    }
    junk.open(QIODevice::ReadOnly);
    EXPECT_EQ(junk.readAll(), before);
    EXPECT_EQ(tool({"tables", file("missing.mdb")}).status, 1);
}

// Where demo puts the sample given a folder or a server catalogue: the database as a script
// names it and as the settings hold it, and the workgroup file, which is always a local file.
struct DemoPlace {
    QString given;
    QString database;
    QString remembered;
    QString workgroup;
};

TEST_P(MelodromeDb, DemoIsReadyForUtilities) {
    const QString at = database("data");
    const DemoPlace place =
        onServer()
            ? DemoPlace{at, at, at,
                        platform::settings::userDataFolder() + "/melodrome/server-" +
                            QString::fromUtf8(
                                platform::dao::databaseLocation(at).server->value("dbname")) +
                            "/Z_VORN.MDW"}
            : DemoPlace{at, file("data/Z_Vorn.mdb"),
                        platform::files::toWindowsPath(file("data/Z_Vorn.mdb")),
                        file("data/Z_VORN.MDW")};
    const QString mdw = platform::files::toWindowsPath(place.workgroup);
    // Never beside an existing workgroup file: nothing is made.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(place.workgroup).absolutePath()));
    QFile planted(place.workgroup);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    EXPECT_EQ(tool({"demo", place.given}).status, 1);
    EXPECT_EQ(tool({"tables", place.database}).status, 1) << "no catalogue made";
    ASSERT_TRUE(planted.remove());

    ASSERT_EQ(tool({"demo", place.given, "--rows", "200"}).status, 0);
    EXPECT_EQ(platform::settings::GetSetting("KORVA_Ltd", "File Locations", "Database"),
              place.remembered);
    EXPECT_EQ(platform::settings::GetSetting("KORVA_Ltd", "Options", "SystemDB32"), mdw);
    {
        platform::dao::DBEngine engine;
        engine.setSystemDB(mdw);
        auto ws = engine.CreateWorkspace("Z_Vorn", "Melodrome", "Tm4vQz8RbWn");
        auto db = ws.OpenDatabase(place.remembered);
        auto id = db.OpenRecordset("Internal - KORVA ID", 1, 4);
        ASSERT_EQ(id.RecordCount(), 1);
        EXPECT_EQ(id["KORVA ID Code"].Value().asString(), "");
        EXPECT_EQ(id["Version"].Value().asSingle(), 1.0f);
        EXPECT_EQ(db.OpenRecordset("Tracks").RecordCount(), 200);
    }
    EXPECT_EQ(tool({"demo", place.given}).status, 1) << "never over an existing catalogue";
}

// `sql` reading standard input holds the database open as the main product would: maintenance
// is refused meanwhile, and what it wrote is there for others at once.
TEST_P(MelodromeDb, StdinSessionHoldsTheDatabaseOpen) {
    const QString at = database("db.mdb");
    ASSERT_EQ(tool({"create", at}).status, 0);
    QProcess session;
    startSession(session, at);
    platform::dao::DBEngine engine;
    const QString name = engineName("db.mdb");
    EXPECT_EQ(errorOf([&] { engine.RepairDatabase(name); }), 3196);
    auto db = engine.Workspaces(0).OpenDatabase(name);
    EXPECT_EQ(db.OpenRecordset("t").RecordCount(), 1) << "what it wrote is visible at once";
    db.Close();
    session.write("INSERT INTO t (n) VALUES ('bad')\n");
    session.closeWriteChannel();
    ASSERT_TRUE(session.waitForFinished(30000));
    EXPECT_EQ(session.exitCode(), 1);
    EXPECT_EQ(tool({"check", at}).out, "sound\n") << "let go at the end";
    EXPECT_EQ(tool({"sql", at, "SELECT count(*) FROM t"}).out, "1\n");
}

// While the session holds the file, nothing copies, deletes or renames it; once it ended the
// file alone is a complete copy.
TEST_F(MelodromeDbFile, StdinSessionHoldsTheFileAgainstFileOperations) {
    ASSERT_EQ(tool({"create", file("db.mdb")}).status, 0);
    QProcess session;
    startSession(session, file("db.mdb"));
    EXPECT_TRUE(platform::files::isFileOpen(file("db.mdb")));
    const QString name = platform::files::toWindowsPath(file("db.mdb"));
    const std::pair<const char*, std::function<void()>> fileOps[] = {
        {"copy", [&] { platform::files::FileCopy(name, name + ".bak"); }},
        {"delete", [&] { platform::files::Kill(name); }},
        {"rename", [&] { platform::files::Name(name, name + ".old"); }}};
    for (const auto& [what, op] : fileOps) {
        EXPECT_EQ(errorOf(op), 70) << what;
    }
    session.closeWriteChannel();
    ASSERT_TRUE(session.waitForFinished(30000));
    EXPECT_FALSE(platform::files::isFileOpen(file("db.mdb")));
    platform::files::FileCopy(name, name + ".bak");  // closed: one file, a complete copy
    EXPECT_EQ(tool({"sql", file("db.mdb.bak"), "SELECT count(*) FROM t"}).out, "1\n");
}

// A session started with another temporary folder holds the database as well: every replace is
// refused, said plainly, and the database stays as it was.
TEST_F(MelodromeDbFile, InUseIsSaidPlainlyWhateverTheHoldersTemporaryFolder) {
    ASSERT_EQ(tool({"create", file("db.mdb")}).status, 0);
    ASSERT_TRUE(QDir().mkpath(file("BackupDB")));
    ASSERT_TRUE(QDir().mkpath(file("other-tmp")));
    ASSERT_TRUE(QFile::copy(file("db.mdb"), file("BackupDB/db.BAK")));
    QProcess session;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", file("other-tmp"));
    session.setProcessEnvironment(env);
    session.start(QStringLiteral(MELODROME_DB_EXE), {"sql", file("db.mdb")});
    session.write("CREATE TABLE t (n LONG)\nSELECT count(*) FROM t\n");
    ASSERT_TRUE(session.waitForReadyRead(30000));
    QFile db(file("db.mdb"));
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    const QByteArray before = db.readAll();
    db.close();
    for (const char* command : {"compact", "repair", "restore"}) {
        const ToolRun r = tool({command, file("db.mdb"), "--yes"});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_TRUE(r.err.contains("is in use by another program")) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("Permission denied")) << r.err.toStdString();
    }
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    EXPECT_EQ(db.readAll(), before);
    EXPECT_FALSE(QFile::exists(file("db.BAK"))) << "no work file made";
    session.closeWriteChannel();
    ASSERT_TRUE(session.waitForFinished(30000));
    EXPECT_EQ(tool({"compact", file("db.mdb"), "--yes"}).status, 0);
}

TEST_F(MelodromeDbFile, WorkgroupAccounts) {
    ASSERT_EQ(tool({"workgroup", file("a.mdw")}).status, 0);
    ASSERT_EQ(
        tool({"workgroup", file("b.mdw"), "--user", "Ann", "--password-stdin"}, "s3cret\n").status,
        0);
    EXPECT_EQ(tool({"workgroup", file("c.mdw"), "--user", "Ann"}).status, 2);
    platform::dao::DBEngine engine;
    engine.setSystemDB(platform::files::toWindowsPath(file("b.mdw")));
    engine.CreateWorkspace("W", "Ann", "s3cret");
    engine.setSystemDB(platform::files::toWindowsPath(file("a.mdw")));
    engine.CreateWorkspace("W", "Melodrome", "Tm4vQz8RbWn");
}

namespace {

// installation.conf in the configuration folder of that name, holding text; its path.
QString writeInstallationFile(const QString& folder, const QByteArray& text) {
    const QString conf = qEnvironmentVariable("XDG_CONFIG_HOME") + QLatin1Char('/') + folder +
                         QStringLiteral("/installation.conf");
    QDir().mkpath(QFileInfo(conf).absolutePath());
    QFile f(conf);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return conf;
}

}  // namespace

// An installation file that others may read is ignored: its password is not silently replaced
// by the built-in one in a new workgroup file, the command is refused and says why.
TEST_F(MelodromeDbFile, WorkgroupRefusesTheDefaultWhenTheInstallationFileIsIgnored) {
    const QString conf = writeInstallationFile("Melodrome", "WorkspacePassword=S1te0wn\n");
    QFile::setPermissions(
        conf, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const ToolRun refused = tool({"workgroup", file("a.mdw")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(conf + " is ignored")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(file("a.mdw")));
    EXPECT_EQ(tool({"demo", file("demo")}).status, 1);
    EXPECT_FALSE(QFile::exists(file("demo/Z_Vorn.mdb")));
    EXPECT_EQ(
        tool({"workgroup", file("b.mdw"), "--user", "Ann", "--password-stdin"}, "s3cret\n").status,
        0)
        << "a password of the user's own is not the default";
    QFile::setPermissions(conf, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(tool({"workgroup", file("a.mdw")}).status, 0);
    QFile::remove(conf);
    platform::dao::DBEngine engine;
    engine.setSystemDB(platform::files::toWindowsPath(file("a.mdw")));
    engine.CreateWorkspace("W", "Melodrome", "S1te0wn");
}

// sql and check say so too, as the windows do, when the installation file is ignored; a private
// one gives no word.
TEST_P(MelodromeDb, SqlAndCheckWarnOfAnIgnoredInstallationFile) {
    const QString db = database("t.mdb");
    ASSERT_EQ(tool({"create", db}).status, 0);
    const QString conf = writeInstallationFile("melodrome", "WorkspacePassword=S1te0wn\n");
    for (const QFile::Permissions perms : {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther,
                                           QFile::ReadOwner | QFile::WriteOwner}) {
        QFile::setPermissions(conf, perms);
        const bool ignored = perms & QFile::ReadOther;
        for (const QStringList& args :
             {QStringList{"sql", db, "SELECT 1 AS x FROM MSysObjects"}, QStringList{"check", db}}) {
            SCOPED_TRACE(args.join(' ').toStdString());
            const ToolRun run = tool(args);
            EXPECT_EQ(run.status, 0) << run.err.toStdString();
            EXPECT_EQ(run.err.contains(conf + " is ignored"), ignored) << run.err.toStdString();
        }
    }
    QFile::remove(conf);
}
