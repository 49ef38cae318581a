// Opening classifies every refusal by the engine's numbers, and never changes the file it
// refuses.
#include "tests/platform/dao/dao_test_support.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "platform/dao/stores/sqlite/sqlite_connection.h"
#include "platform/dao/workgroup.h"

using namespace platform::dao;
using dao_test::descriptionOf;
using dao_test::digest;
using dao_test::errorOf;

namespace {

// QIODevice::WriteOnly replaces any earlier content, and an empty array leaves a zero-length file,
// which the empty.mdb case relies on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// path(name) is what the engine is asked to open, while host(name) is what QFileInfo and digest
// read on disk.
class Opening : public dao_test::DaoTest {
  protected:
    // The error of opening, and whether the file stayed byte for byte as it was.
    std::pair<int, QString> refusal(const QString& name) {
        const QString file = path(name);
        const QString onHost = host(name);
        // A file that does not exist yet has no digest, so before stays empty for the missing.mdb
        // case.
        const QByteArray before = QFileInfo(onHost).isFile() ? digest(onHost) : QByteArray();
        QString description;
        // The description is recorded before the rethrow, so errorOf still sees the exception and
        // returns its number while the text reaches the caller.
        const int error = errorOf([&] {
            try {
                ws().OpenDatabase(file);
            } catch (const platform::RuntimeError& e) {
                description = e.description();
                throw;
            }
        });
        // The digest is taken again only after the open attempt, so any byte the engine wrote
        // while refusing shows up as a change.
        if (QFileInfo(onHost).isFile()) {
            EXPECT_EQ(digest(onHost), before) << "the refused file changed";
        }
        return {error, description};
    }
};

}  // namespace

TEST_F(Opening, ClassifiesWhatIsNoDatabaseOfThisEngine) {
    writeFile(host("empty.mdb"), {});
    // The 8192 bytes differ on every run, so the 3049 refusal cannot depend on any fixed content.
    QByteArray noise(8192, '\0');
    for (auto& b : noise) b = static_cast<char>(QRandomGenerator::global()->generate());
    writeFile(host("noise.mdb"), noise);
    // A directory carrying a database name is expected to get the same number as the empty and
    // random files.
    QDir().mkpath(host("folder.mdb"));
    // The workgroup file and the plain SQLite file are well-formed files of other kinds; they are
    // expected to get 3000 with "(-8188)", not 3049.
    createWorkgroupFile(path("wg.mdw"), "Melodrome", "pw");
    {
        // The connection lives only in this block, so it is gone before the cases below open
        // plain.db.
        SqliteConnection plain(host("plain.db"), true, false);
        plain.exec("CREATE TABLE x (a)");
    }
    struct Case {
        const char* file;
        int error;
        const char* inside;
    };
    const Case cases[] = {
        {"missing.mdb", 3024, ""}, {"empty.mdb", 3049, ""},     {"noise.mdb", 3049, ""},
        {"folder.mdb", 3049, ""},  {"wg.mdw", 3000, "(-8188)"}, {"plain.db", 3000, "(-8188)"},
    };
    for (const auto& c : cases) {
        const auto [error, description] = refusal(c.file);
        EXPECT_EQ(error, c.error) << c.file;
        EXPECT_TRUE(description.contains(c.inside)) << c.file << ": " << description.toStdString();
    }
    // An empty name gets the same number as a missing file; it bypasses refusal because there is
    // no file to digest.
    EXPECT_EQ(errorOf([&] { ws().OpenDatabase(""); }), 3024);
}

TEST_F(Opening, DamagedCatalogIsReserved1209) {
    create().Close();
    QFile f(host("t.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(100);  // the first page's b-tree header, right after the file header
    // The 4000 bytes of 0xff written from offset 100 make opening itself fail with 3000 and
    // "(-1209)", and refusal also checks that the damaged bytes were left as they were.
    f.write(QByteArray(4000, '\xff'));
    f.close();
    const auto [error, description] = refusal("t.mdb");
    EXPECT_EQ(error, 3000);
    EXPECT_TRUE(description.contains("(-1209)")) << description.toStdString();
}

// Damage the catalog does not reach opens, and meets the reader as the damaged-database error.
TEST_F(Opening, DamagedRowsRaise1209WhenRead) {
    {
        Database db = create();
        db.Execute("CREATE TABLE t (n LONG, s TEXT(200))");
        Recordset rs = db.OpenRecordset("t");
        ws().BeginTrans();
        // 2000 rows of 150 characters, added in one transaction, make the file large enough that
        // the damage in its middle misses the first page.
        for (int i = 0; i < 2000; ++i) {
            rs.AddNew();
            rs["s"].setValue(QString(150, 'x'));
            rs.Update();
        }
        ws().CommitTrans();
    }
    QFile f(host("t.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // OpenDatabase on the next lines is expected to succeed, so the error must come from the
    // reads.
    f.seek(f.size() / 2);
    f.write(QByteArray(8192, '\x7f'));
    f.close();
    Database db = ws().OpenDatabase(path("t.mdb"));
    QString description;
    // The whole read sits in one try, so whichever step fails first (opening the recordset, a move
    // or a value) supplies the description; if nothing fails, the check below fails.
    try {
        Recordset rs = db.OpenRecordset("t");
        for (; !rs.Eof(); rs.MoveNext()) rs["s"].Value();
    } catch (const platform::RuntimeError& e) {
        description = e.description();
    }
    EXPECT_TRUE(description.contains("(-1209)")) << description.toStdString();
}

TEST_F(Opening, ExclusiveUseShutsOthersOut) {
    create().Close();
    {
        // While the exclusive handle is held, a plain open is refused with "(-8194)" in its
        // description.
        Database held = ws().OpenDatabase(path("t.mdb"), true);
        EXPECT_TRUE(descriptionOf([&] { ws().OpenDatabase(path("t.mdb")); }).contains("(-8194)"));
    }
    Database shared = ws().OpenDatabase(path("t.mdb"));
    // Once held is gone a shared open works, and an exclusive open while shared is open gets 3000.
    EXPECT_EQ(errorOf([&] { ws().OpenDatabase(path("t.mdb"), true); }), 3000);
    // The third argument opens read-only, as ReadOnlyDatabaseRefusesChanges shows; such an open
    // still joins the shared one.
    Database second = ws().OpenDatabase(path("t.mdb"), false, true);
    EXPECT_EQ(second.Name(), path("t.mdb"));
}

TEST_F(Opening, ReadingLeavesNothingBesideTheFile) {
    create().Execute("CREATE TABLE t (a LONG)");
    {
        Database db = ws().OpenDatabase(path("t.mdb"), false, true);
        db.OpenRecordset("t").RecordCount();
    }
    // After db's block ends, only t.mdb may remain in the directory: no side file from the read
    // may be left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"t.mdb"}));
}

TEST_F(Opening, CreateRefusesAnExistingFile) {
    create().Close();
    EXPECT_EQ(errorOf([&] { create(); }), 3204);
}

TEST_F(Opening, ReadOnlyDatabaseRefusesChanges) {
    create().Execute("CREATE TABLE t (a LONG)");
    Database db = ws().OpenDatabase(path("t.mdb"), false, true);
    // Writes by SQL and through a recordset are both refused with 3027.
    EXPECT_EQ(errorOf([&] { db.Execute("INSERT INTO t (a) VALUES (1)"); }), 3027);
    EXPECT_EQ(errorOf([&] { db.OpenRecordset("t").AddNew(); }), 3027);
}
