// melodrome-db migrate: real Jet 3 and Jet 4 files converted and compared value by value with
// what mdb-export (mdbtools) reads from the same files; damaged, guarded and interrupted
// conversions leave no file under the target's name and the source unchanged.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "platform/dao/db_engine.h"
#include "platform/files/paths.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/date_value.h"
#include "tests/support/sandbox.h"
#include "tests/tools/melodrome-db/tool_process.h"

namespace {

using tool_test::tool;
using tool_test::ToolRun;

const QString kData = QStringLiteral(JET_DATA_DIR);
const char* const kFiles[] = {"testV1997.mdb", "test2V2000.mdb", "fixedNumericTestV2000.mdb",
                              "delColTestV2003.mdb"};

// Returns the SHA-256 of the whole file, or the marker "missing" when it cannot be opened, so a
// before and after comparison also notices a file that disappeared.
QByteArray digest(const QString& hostFile) {
    QFile f(hostFile);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray("missing");
}

// Only standard output is kept, and a program still running after 60 seconds is cut off with
// whatever it has printed.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// mdb-export's CSV: quoted fields may hold commas, doubled quotes and line ends.
std::vector<QStringList> parseCsv(const QString& text) {
    // The parser is a small state machine: quoted is true between quotes, where commas and line
    // ends are kept as text. For example, "a,""b""",c followed by a line end gives one row holding
    // a,"b" and c.
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside quotes adds one literal quote; the extra ++i skips the second
            // one.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            row << field;
            rows.push_back(row);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

// Pads to two digits, so 7 becomes 07, matching the %m, %d, %H, %M and %S fields of the format
// that mdb-export is given.
QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// One of our values written the way mdb-export writes the same Jet value.
QString asExported(const platform::dao::Field& f) {
    const platform::Variant v = f.Value();
    // Null is written as NULL because mdb-export is run with -0 NULL.
    if (v.isNull()) return QStringLiteral("NULL");
    switch (f.Type()) {
        case 1:
            return v.asBool() ? QStringLiteral("1") : QStringLiteral("0");
        case 5: {
            // The scaled value is ten thousand times the amount. For example, -25000 gives a =
            // 25000, then 2 and 5000, printed as -2.5000. Negating in unsigned arithmetic keeps
            // the most negative value from overflowing.
            const std::int64_t s = v.asCurrency().scaled;
            const quint64 a = s < 0 ? 0 - static_cast<quint64>(s) : static_cast<quint64>(s);
            return QStringLiteral("%1%2.%3").arg(s < 0 ? "-" : "").arg(a / 10000).arg(a % 10000, 4, 10, QLatin1Char('0'));
        }
        case 8: {
            // The year is not padded while the other parts are, for example 2003-01-05 07:08:09.
            const platform::DateParts d = platform::splitDate(v.asDate().serial);
            return QStringLiteral("%1-%2-%3 %4:%5:%6")
                .arg(d.year).arg(twoDigits(d.month), twoDigits(d.day), twoDigits(d.hour),
                     twoDigits(d.minute), twoDigits(d.second));
        }
        case 9:
        case 11:
            // The field's FieldSize bytes are read as upper-case hex, the form mdb-export prints
            // with -b hex.
            return QString::fromLatin1(f.GetChunk(0, f.FieldSize()).toHex().toUpper());
        case 12:
            return QString::fromUtf8(f.GetChunk(0, f.FieldSize()));
        case 6:
        case 7:
            // Seventeen significant digits keep the full double, and the caller compares these
            // values with a tolerance.
            return QString::number(platform::CDbl(v), 'g', 17);
        case 10:
            return v.asString();
        default:
            return platform::CStr(v);
    }
}

// mdb-tables supplies the table names. Each table's CSV then gives a header row followed by data
// rows, and the converted file is read with a recordset in the same order. Names, every value and
// the row count must all match.
void expectSameAsExported(const QString& jetFile, const QString& converted) {
    const QStringList tables =
        run("mdb-tables", {"-1", jetFile}).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(tables.isEmpty());
    platform::dao::DBEngine engine;
    auto db = engine.Workspaces(0).OpenDatabase(platform::files::toWindowsPath(converted), false, true);
    for (const QString& table : tables) {
        const auto exported = parseCsv(run(
            "mdb-export", {"-0", "NULL", "-b", "hex", "-T", "%Y-%m-%d %H:%M:%S", jetFile, table}));
        ASSERT_FALSE(exported.empty()) << table.toStdString();
        auto rs = db.OpenRecordset(table, 0, 4);
        // The column count is checked once against the header, so the per-row loop can index rs by
        // exported's columns.
        ASSERT_EQ(rs.Fields().Count(), exported[0].size()) << table.toStdString();
        for (int c = 0; c < exported[0].size(); ++c) {
            EXPECT_EQ(rs[c].Name(), exported[0][c]);
        }
        // Counting starts at 1 because exported[0] is the header. After the loop, row equals
        // exported.size() only when both sides have the same number of rows.
        size_t row = 1;
        for (; !rs.Eof(); rs.MoveNext(), ++row) {
            ASSERT_LT(row, exported.size()) << table.toStdString() << ": more rows than mdb-export";
            for (int c = 0; c < exported[row].size(); ++c) {
                const QString ours = asExported(rs[c]);
                const QString theirs = exported[row][c];
                const int type = rs[c].Type();
                const auto where = [&] {
                    return (table + QStringLiteral(" row %1 ").arg(row) + rs[c].Name()).toStdString();
                };
                // Floating values need only agree to a relative 1e-9, and never less than 1e-9
                // absolute. For example, 12345.678 allows a difference of about 1.23e-5.
                if ((type == 6 || type == 7) && theirs != "NULL") {
                    // mdb-export rounds floating values in its text.
                    EXPECT_NEAR(ours.toDouble(), theirs.toDouble(), 1e-9 * std::max(1.0, std::abs(theirs.toDouble()))) << where();
                } else {
                    EXPECT_EQ(ours, theirs) << where();
                }
            }
        }
        EXPECT_EQ(row, exported.size()) << table.toStdString() << ": fewer rows than mdb-export";
        rs.Close();
    }
    db.Close();
}

// Each test works on its own copies of the four sample files. The folder name joins the pid with a
// counter, so tests in one process never share a folder.
class MigrateCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        static int n = 0;
        root = testing_support::sandboxRoot() + QStringLiteral("/c/migrate%1-%2").arg(::getpid()).arg(++n);
        ASSERT_TRUE(QDir().mkpath(root));
        for (const char* f : kFiles) {
            ASSERT_TRUE(QFile::copy(kData + u'/' + QLatin1String(f), root + u'/' + QLatin1String(f)));
        }
    }
    QStringList listing() const {
        // Hidden files are listed too, so that dot-named work files left by a conversion are seen.
        return QDir(root).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString root;
};

// For every sample file, the summary must report no lost values, every value must match
// mdb-export, and the source's digest must be unchanged.
TEST_F(MigrateCommand, FourFilesCarryEveryValueAsMdbExportReadsIt) {
    for (const char* f : kFiles) {
        const QString source = root + u'/' + QLatin1String(f);
        const QString target = root + QStringLiteral("/new-") + QLatin1String(f);
        const QByteArray before = digest(source);
        const ToolRun r = tool({"migrate", source, target});
        ASSERT_EQ(r.status, 0) << f << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("; not carried: 0 values, ")) << r.out.toStdString();
        expectSameAsExported(source, target);
        EXPECT_EQ(digest(source), before) << f << ": the source is only read";
    }
}

// The fields output has one line per field in the form name, tab, a number, tab, a number, and
// each expected line must appear somewhere in it.
TEST_F(MigrateCommand, FieldsKeepTypesSizesAndRequiredFlags) {
    const QString target = root + "/new.mdb";
    ASSERT_EQ(tool({"migrate", root + "/testV1997.mdb", target}).status, 0);
    EXPECT_TRUE(tool({"migrate", root + "/testV1997.mdb", target}).err.contains("already exists"))
        << "an existing file is never overwritten";
    const ToolRun fields = tool({"fields", target, "Table1"});
    EXPECT_EQ(fields.status, 0) << fields.err.toStdString();
    for (const char* line : {"A\t10\t50", "B\t10\t100", "C\t2\t1", "D\t3\t2", "E\t4\t4", "F\t7\t8",
                             "G\t8\t8", "H\t5\t8", "I\t1\t1"}) {
        EXPECT_TRUE(fields.out.contains(QLatin1String(line))) << line << "\n" << fields.out.toStdString();
    }
    const ToolRun numeric = tool({"migrate", root + "/fixedNumericTestV2000.mdb", root + "/n.mdb"});
    EXPECT_EQ(tool({"fields", root + "/n.mdb", "test"}).out.count("\t7\t8"), 6)
        << "Numeric(18,0) becomes Double";
}

// Every bad source is derived from the Jet 3 sample, and each case must fail with status 1, a
// single line on standard error containing the expected words, and no target or work file left
// behind.
TEST_F(MigrateCommand, BadSourcesGiveOneClearLineAndNoFile) {
    QByteArray jet3;
    {
        QFile f(root + "/testV1997.mdb");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        jet3 = f.readAll();
    }
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(root + u'/' + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return root + u'/' + name;
    };
    QByteArray password = jet3;
    // One header byte of a copy is altered, and a source built this way is expected to be refused
    // with a message about a password.
    password[0x42] = static_cast<char>(password[0x42] ^ 0x5a);
    // With 2048-byte pages, offsets 4104 up to 4295 in steps of three flip bit 0x10 in 64 bytes of
    // page 2.
    QByteArray flipped = jet3;
    // The catalog's table definition page, bit by bit.
    for (qsizetype at = 2 * 2048 + 8; at < 2 * 2048 + 200; at += 3) flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
    // The says field is a fragment that the one error line must contain.
    struct Case {
        const char* what;
        QString source;
        const char* says;
    } cases[] = {
        {"truncated", write("cut.mdb", jet3.first(jet3.size() / 3)), "damaged"},
        {"bit-flipped", write("flip.mdb", flipped), "damaged"},
        {"a database password", write("pw.mdb", password), "password"},
        {"not a database", write("text.mdb", QByteArray(8192, 'x')), "not a Jet"},
        {"missing", root + "/none.mdb", "Could not find"},
    };
    // All cases share the target out.mdb, so each case also shows that the one before it left
    // nothing there.
    for (const Case& c : cases) {
        const QString target = root + "/out.mdb";
        const ToolRun r = tool({"migrate", c.source, target});
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << c.what << ": " << r.err.toStdString();
        EXPECT_EQ(r.err.count(u'\n'), 1) << c.what << ": " << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(target)) << c.what;
        EXPECT_FALSE(listing().join(u' ').contains(QLatin1String(".out.mdb."))) << c.what << ": a hidden work file is left";
    }
}

// Rows as long-used catalogues hold them, made from the table that lost fields: page 29 holds
// its two rows, the row table of a Jet 4 data page starts at byte 14 and row 0 fills bytes
// 0xfcf to the page's end.
TEST_F(MigrateCommand, RowsThatMovedOrPredateAFieldReadAsMdbExportReadsThem) {
    QByteArray original;
    {
        QFile f(root + "/delColTestV2003.mdb");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        original = f.readAll();
    }
    // Page 29 of 4096-byte pages starts at byte 118784.
    constexpr qsizetype kPage = 29 * 4096;
    // Since 0xfcf is 4047, row 0 takes the last 49 bytes of the page, the length the replacement
    // row below is padded to.
    constexpr qsizetype kRow0 = kPage + 0xfcf;
    // This changes one byte inside the row table that begins at byte 14 of the page.
    QByteArray moved = original;
    // A row that grew moved to another place and left a pointer behind; its new place is
    // flagged in the row table, and so is no offset.
    moved[kPage + 15] = static_cast<char>(moved[kPage + 15] | 0x80);
    QByteArray older = original;
    {
        // Row 0 as written before the fields data and data2 were added: three columns (id, a
        // field deleted since, id2), no variable ones, id and id2 set.
        QByteArray row("\x03\0" "\x07\0\0\0" "\0\0\0\0" "\x09\0\0\0", 14);
        const QByteArray tail("\x0e\0" "\0\0" "\x05", 5);
        // With 14 leading bytes and a 5-byte tail, 30 zero bytes bring the row to exactly 49.
        row += QByteArray(49 - row.size() - tail.size(), '\0') + tail;
        // The row is replaced in place, so the file keeps its size and every other page stays as
        // it was.
        older.replace(kRow0, row.size(), row);
    }
    // Each altered file becomes a source of its own. Its conversion must still report one table
    // with two rows and agree with mdb-export.
    for (const auto& [name, bytes] : {std::pair{"moved.mdb", moved}, std::pair{"older.mdb", older}}) {
        const QString source = root + u'/' + QLatin1String(name);
        {
            QFile f(source);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const QString target = root + "/new-" + QLatin1String(name);
        const ToolRun r = tool({"migrate", source, target});
        ASSERT_EQ(r.status, 0) << name << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(": 1 tables, 2 rows;")) << name << r.out.toStdString();
        expectSameAsExported(source, target);
    }
}

// Nothing ever writes into the pipe, so a command that waited on its contents would not return.
// Both forms, with and without a target, must fail with error 75, and the folder must still hold
// only the four copied files.
TEST_F(MigrateCommand, AFifoIsRefusedAtOnce) {
    const QString fifo = root + "/pipe.mdb";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QStringList& args : {QStringList{"migrate", fifo, root + "/out.mdb"},
                                    QStringList{"migrate", fifo}}) {
        const ToolRun r = tool(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains("error 75")) << r.err.toStdString();
    }
    EXPECT_EQ(listing(), QStringList({"delColTestV2003.mdb", "fixedNumericTestV2000.mdb",
                                      "test2V2000.mdb", "testV1997.mdb"}))
        << "nothing made";
}

// Without a target, the conversion is written beside the source as "<name> converted.mdb", and a
// BackupDB folder is made there.
TEST_F(MigrateCommand, WithoutNewFileConvertsBesideWithBackupFolderAndBacksUp) {
    const QString source = root + "/testV1997.mdb";
    const ToolRun first = tool({"migrate", source});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    const QString converted = root + "/testV1997 converted.mdb";
    EXPECT_TRUE(first.out.contains(converted)) << first.out.toStdString();
    expectSameAsExported(source, converted);
    EXPECT_TRUE(QFileInfo(root + "/BackupDB").isDir());

    // The first back-up of the converted catalogue goes where Back up puts it.
    const ToolRun backup = tool({"backup", converted});
    EXPECT_EQ(backup.status, 0) << backup.err.toStdString() << backup.out.toStdString();
    EXPECT_TRUE(QFile::exists(root + "/BackupDB/testV1997 converted.BAK"));

    // A second conversion takes the next free name and leaves the folder and its back-up.
    const ToolRun second = tool({"migrate", source});
    ASSERT_EQ(second.status, 0) << second.err.toStdString();
    // A second run takes the suffix " 2" rather than overwriting the first conversion, and the
    // earlier back-up stays in place.
    EXPECT_TRUE(QFile::exists(root + "/testV1997 converted 2.mdb"));
    EXPECT_TRUE(QFile::exists(root + "/BackupDB/testV1997 converted.BAK"));
}

// The summary names each item that was not carried and then gives counts of values, indexes and
// relationships.
TEST_F(MigrateCommand, SummaryCountsWhatWasNotCarriedByKind) {
    // libmdb finds no columns for one of this table's two indexes.
    const ToolRun r = tool({"migrate", root + "/delColTestV2003.mdb", root + "/new.mdb"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("not carried: table Table1: index id2 is not carried"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("; not carried: 0 values, 1 indexes, 0 relationships\n"))
        << r.out.toStdString();
}

// The process is killed after a series of delays from 0 to 160 ms. At every point, either no file
// exists under the target's name or the file is a complete conversion.
TEST_F(MigrateCommand, KilledConversionLeavesNothingUnderTheTargetName) {
    const QString target = root + "/killed.mdb";
    for (int delay : {0, 5, 20, 40, 80, 160}) {
        QProcess p;
        p.start(QStringLiteral(MELODROME_DB_EXE), {"migrate", root + "/test2V2000.mdb", target});
        ASSERT_TRUE(p.waitForStarted());
        QThread::msleep(static_cast<unsigned long>(delay));
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished();
        if (QFile::exists(target)) {
            // The conversion ended before the kill: then the file is whole.
            expectSameAsExported(root + "/test2V2000.mdb", target);
            // The whole conversion is removed so that the next delay starts again without a
            // target.
            QFile::remove(target);
        }
    }
}

// Opening a Jet 4 sample directly is refused with 3049, and the message names the format and
// points to melodrome-db migrate.
TEST_F(MigrateCommand, EngineNamesAJetFileAndTheConversion) {
    const ToolRun r = tool({"tables", root + "/test2V2000.mdb"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Jet 4")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("melodrome-db migrate")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("3049")) << r.err.toStdString();
}

}  // namespace
