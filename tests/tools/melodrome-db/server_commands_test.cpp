// melodrome-db on a catalogue of a real server, every command run as a child process as a
// script would run it: the sample made there, listed, checked, backed up into a file, repaired,
// compacted, restored and copied back into a file, a Jet file converted into one; and the
// maintenance refused while another session is connected.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/dao/location.h"
#include "platform/dao/stores/postgresql/connection.h"
#include "platform/settings/installation_settings.h"
#include "tests/support/private_postgres.h"
#include "tests/support/sandbox.h"
#include "tests/tools/melodrome-db/tool_process.h"

namespace {

using tool_test::tool;
using tool_test::ToolRun;

testing_support::PrivatePostgres& server() {
    static testing_support::PrivatePostgres cluster;
    return cluster;
}

QString ask(const QString& location, const char* sql) {
    const platform::dao::postgresql::Connection session(
        platform::dao::databaseLocation(location));
    PGresult* result = PQexec(session.handle(), sql);
    const QString value = QString::fromUtf8(PQgetvalue(result, 0, 0));
    PQclear(result);
    return value;
}

}  // namespace

TEST(ServerCommands, EveryCommandWorksOnAServerCatalogue) {
    ASSERT_TRUE(server().available()) << server().whyNot().toStdString();
    const QString at = server().socketLocation(QStringLiteral("melodrome"));
    const QString folder = testing_support::sandboxRoot() + QStringLiteral("/c/servercmd");
    ASSERT_TRUE(QDir().mkpath(folder));

    ToolRun r = tool({"demo", at, "--rows", "300"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(qEnvironmentVariable("XDG_DATA_HOME") +
                              "/melodrome/server-melodrome/Z_VORN.MDW"))
        << "the workgroup file is a local file";
    const QString tracks = ask(at, "SELECT count(*) FROM \"Tracks\"");
    EXPECT_GE(tracks.toInt(), 300);

    r = tool({"tables", at});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Tracks\ttable")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("dao.")) << "the store's own table is not the catalogue's";

    r = tool({"check", at});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), "sound");

    r = tool({"backup", at, "--yes"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString backup =
        platform::settings::backupFolder() + QStringLiteral("/BackupDB/melodrome.BAK");
    ASSERT_TRUE(QFile::exists(backup)) << r.err.toStdString();
    EXPECT_EQ(tool({"check", backup}).out.trimmed(), "sound") << "a back-up opens as a file";

    for (const char* command : {"repair", "compact"}) {
        r = tool({command, at, "--yes"});
        EXPECT_EQ(r.status, 0) << command << ": " << r.err.toStdString();
    }

    r = tool({"sql", at}, {}, "DELETE FROM Tracks\n");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(ask(at, "SELECT count(*) FROM \"Tracks\""), "0");
    r = tool({"restore", at, "--yes"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(ask(at, "SELECT count(*) FROM \"Tracks\""), tracks);

    {
        const platform::dao::postgresql::Connection other(platform::dao::databaseLocation(at));
        for (const char* command : {"repair", "compact", "restore"}) {
            r = tool({command, at, "--yes"});
            EXPECT_EQ(r.status, 1) << command;
            EXPECT_TRUE(r.err.contains("in use")) << command << ": " << r.err.toStdString();
        }
    }
    EXPECT_EQ(ask(at, "SELECT count(*) FROM \"Tracks\""), tracks);

    r = tool({"copy", at, folder + "/copy.mdb"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(at + " copied into " + folder + "/copy.mdb: "))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("every count matches the source")) << r.out.toStdString();
    r = tool({"sql", folder + "/copy.mdb"}, {}, "SELECT count(*) AS n FROM Tracks\n");
    EXPECT_TRUE(r.out.contains(tracks)) << r.out.toStdString();
}

// A Jet file converted into a new catalogue of the server, which the summary names as given.
TEST(ServerCommands, MigrateConvertsAJetFileIntoAServerCatalogue) {
    ASSERT_TRUE(server().available()) << server().whyNot().toStdString();
    const QString at = server().socketLocation(QStringLiteral("converted"));
    const ToolRun r = tool({"migrate", QStringLiteral(JET_DATA_DIR "/testV1997.mdb"), at});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(" converted into " + at + ": ")) << r.out.toStdString();
    EXPECT_EQ(tool({"check", at}).out.trimmed(), "sound");
}

// The server killed (kill -9 of every process of it) in the middle of an import: after the
// server recovered, every line another session had seen is there, lines follow one another from
// the first with no gap, and no line is there in part.
TEST(ServerCommands, AServerKilledMidImportKeepsEveryLineThatWasSeen) {
    ASSERT_TRUE(server().available()) << server().whyNot().toStdString();
    const QString at = server().socketLocation(QStringLiteral("killed"));
    ASSERT_EQ(tool({"create", at}).status, 0);
    ASSERT_EQ(tool({"sql", at, "CREATE TABLE Sales (Line LONG, Name TEXT(20))"}).status, 0);
    QTemporaryDir dir;
    QFile input(dir.filePath(QStringLiteral("sales.txt")));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    for (int line = 1; line <= 300000; ++line)
        input.write(QByteArray::number(line) + ",name" + QByteArray::number(line) + "\r\n");
    input.close();

    QProcess import;
    import.start(QStringLiteral(MELODROME_DB_EXE), {"import", at, "Sales", input.fileName()});
    ASSERT_TRUE(import.waitForStarted());
    int seen = 0;
    while (seen < 20000 && !import.waitForFinished(50))
        seen = ask(at, "SELECT count(*) FROM \"Sales\"").toInt();
    ASSERT_EQ(import.state(), QProcess::Running) << "the import ended before the kill";
    ASSERT_GT(seen, 0);
    server().killHard();
    import.waitForFinished(60000);
    EXPECT_NE(import.exitCode(), 0) << "an import cut off by the server is not a success";
    ASSERT_TRUE(server().restart()) << server().whyNot().toStdString();

    const int kept = ask(at, "SELECT count(*) FROM \"Sales\"").toInt();
    EXPECT_GE(kept, seen);
    EXPECT_EQ(ask(at, "SELECT coalesce(max(\"Line\"), 0) FROM \"Sales\"").toInt(), kept);
    EXPECT_EQ(ask(at, "SELECT count(*) FROM \"Sales\" WHERE \"Name\" IS NULL"), "0");
}

// The server killed in the middle of a restore: after it recovered, the catalogue is the one
// before the restore, whole and sound, and the same back-up restores into it afterwards.
TEST(ServerCommands, AServerKilledMidRestoreKeepsTheCatalogueAsItWas) {
    ASSERT_TRUE(server().available()) << server().whyNot().toStdString();
    const QString at = server().socketLocation(QStringLiteral("restored"));
    // Watched from another database: a session on the catalogue's own would refuse the restore.
    const QString watch = server().socketLocation(QStringLiteral("postgres"));
    ASSERT_EQ(tool({"demo", at, "--rows", "10000"}).status, 0);
    ASSERT_EQ(tool({"backup", at, "--yes"}).status, 0);
    const QString backedUp = ask(at, "SELECT count(*) FROM \"Tracks\"");
    ASSERT_EQ(tool({"sql", at}, {}, "DELETE FROM Tracks WHERE TrackID MOD 3 = 0\n").status, 0);
    const QString before = ask(at, "SELECT count(*) FROM \"Tracks\"");
    ASSERT_NE(before, backedUp);

    QProcess restore;
    restore.start(QStringLiteral(MELODROME_DB_EXE), {"restore", at, "--yes"});
    ASSERT_TRUE(restore.waitForStarted());
    bool midway = false;
    while (!midway && !restore.waitForFinished(20))
        midway = ask(watch, "SELECT count(*) FROM pg_stat_activity WHERE datname = 'restored' "
                            "AND xact_start < now() - interval '200 ms'") != "0";
    ASSERT_TRUE(midway) << "the restore ended before the kill: " << restore.readAllStandardError().toStdString();
    server().killHard();
    restore.waitForFinished(60000);
    EXPECT_NE(restore.exitCode(), 0) << "a restore cut off by the server is not a success";
    ASSERT_TRUE(server().restart()) << server().whyNot().toStdString();

    EXPECT_EQ(ask(at, "SELECT count(*) FROM \"Tracks\""), before);
    ToolRun r = tool({"check", at});
    EXPECT_EQ(r.out.trimmed(), "sound") << r.err.toStdString();
    r = tool({"restore", at, "--yes"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(ask(at, "SELECT count(*) FROM \"Tracks\""), backedUp);
}
