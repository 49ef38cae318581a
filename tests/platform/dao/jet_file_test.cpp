// The Jet reader's own parts: the header check that classifies a file, the text forms of Jet 3
// and Jet 4, values as they come over from the reader, the stream decoder's refusals, and the
// conversion of streams written by hand (columns numbered with gaps, a catalogue of many tables).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstring>

#include "platform/dao/db_engine.h"
#include "platform/dao/jet_file/jet_migration.h"
#include "platform/files/paths.h"
#include "tests/support/sandbox.h"

#include "platform/dao/jet_file/jet_file.h"
#include "platform/dao/jet_file/jet_header.h"
#include "platform/dao/jet_file/jet_stream_decoder.h"
#include "platform/dao/jet_file/jet_text.h"
#include "platform/dao/jet_file/jet_values.h"
#include "platform/dao/jet_file/jet_stream.h"
#include "platform/runtime/error.h"

using namespace platform::dao::jet;

namespace {

QByteArray firstPage(const char* file) {
    QFile f(QStringLiteral(JET_DATA_DIR "/") + QLatin1String(file));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    return f.read(4096);
}

}  // namespace

TEST(JetHeader, RecognisesFormatPasswordAndEncryption) {
    struct Case {
        const char* what;
        const char* file;
        qsizetype flip;  // a byte of the masked header changed, -1 for none
        JetFormat format;
        bool password;
        bool encrypted;
    } cases[] = {
        {"Jet 3 file", "testV1997.mdb", -1, JetFormat::Jet3, false, false},
        {"Jet 4 file", "test2V2000.mdb", -1, JetFormat::Jet4, false, false},
        {"Jet 4 of 2003", "delColTestV2003.mdb", -1, JetFormat::Jet4, false, false},
        {"Jet 3 with a password", "testV1997.mdb", 0x42, JetFormat::Jet3, true, false},
        {"Jet 4 with a one-letter password", "test2V2000.mdb", 0x42, JetFormat::Jet4, true, false},
        {"Jet 4 with a password's last letter", "test2V2000.mdb", 0x42 + 39, JetFormat::Jet4, true,
         false},
        {"Jet 4 encrypted", "fixedNumericTestV2000.mdb", 0x3e, JetFormat::Jet4, false, true},
    };
    for (const Case& c : cases) {
        QByteArray page = firstPage(c.file);
        // XOR with 0x41 changes the byte whatever it held, so the page differs from the sample
        // only at the offset the case names: 0x42 for a password's first letter, 0x42 + 39 for its
        // last letter, and 0x3e for encryption.
        if (c.flip >= 0) page[c.flip] = static_cast<char>(page[c.flip] ^ 0x41);
        const JetHeader h = inspectJetHeader(page);
        EXPECT_EQ(h.format, c.format) << c.what;
        EXPECT_EQ(h.hasPassword, c.password) << c.what;
        EXPECT_EQ(h.encrypted, c.encrypted) << c.what;
    }
    // The page is cut to 100 bytes, then 4096 bytes of one letter, then an unaltered Jet 4 page
    // with 3 written at offset 0x14. These cover the outcomes besides Jet 3 and Jet 4: NotJet
    // twice, then Later.
    EXPECT_EQ(inspectJetHeader(firstPage("testV1997.mdb").first(100)).format, JetFormat::NotJet)
        << "a header cut short";
    EXPECT_EQ(inspectJetHeader(QByteArray(4096, 'x')).format, JetFormat::NotJet) << "noise";
    QByteArray later = firstPage("test2V2000.mdb");
    later[0x14] = 3;
    EXPECT_EQ(inspectJetHeader(later).format, JetFormat::Later) << "an Access 2010 file";
}

// In the compressed form FF FE comes first and text follows a byte per character. In
// "a\0\xac\x20\0b" the zero after a switches to two-byte units, AC 20 gives €, the next zero
// switches back and b is one byte again.
TEST(JetText, DecodesBothFormsInAnyPieces) {
    struct Case {
        const char* what;
        int version;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"Jet 3 in the ANSI code page", 3, QByteArray("caf\xe9 \x80", 6), QStringLiteral(u"café €")},
        {"Jet 4 UTF-16", 4, QByteArray("a\0\xe9\0\xac\x20", 6), QStringLiteral(u"aé€")},
        {"Jet 4 compressed", 4, QByteArray("\xff\xfe" "abc", 5), QStringLiteral("abc")},
        {"Jet 4 compressed with a two-byte run", 4,
         QByteArray("\xff\xfe" "a\0\xac\x20\0b", 8), QStringLiteral(u"a€b")},
        {"Jet 4 empty", 4, QByteArray(), QString()},
    };
    // Each case is decoded whole, then split at every cut from 0 to its length and fed in two
    // pieces. A UTF-16 unit, the FF FE mark or a run switch broken across two feeds must therefore
    // survive in the decoder's state; the 8-byte run case is cut 9 ways.
    for (const Case& c : cases) {
        EXPECT_EQ(JetTextDecoder::decode(c.version, c.bytes), c.text) << c.what;
        for (qsizetype cut = 0; cut <= c.bytes.size(); ++cut) {
            JetTextDecoder d(c.version);
            QString out;
            d.feed(QByteArrayView(c.bytes).first(cut), out);
            d.feed(QByteArrayView(c.bytes).sliced(cut), out);
            EXPECT_EQ(out, c.text) << c.what << " cut at " << cut;
        }
    }
}

TEST(JetValues, CarriesExactlyOrSaysWhy) {
    // Copies the bytes of v as they lie in memory, sizeof v of them; an int64 gives 8, the size of
    // the Currency column, so INT64_MAX must come back unrounded.
    const auto raw = [](auto v) {
        return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
    };
    const JetColumn currency{"c", jt::Currency, 8};
    const auto biggest = shortValue(currency, 4, raw(std::int64_t{INT64_MAX}));
    EXPECT_EQ(biggest.value.asCurrency().scaled, INT64_MAX) << "currency to the last digit";
    EXPECT_TRUE(biggest.notCarried.isEmpty());

    // With 12 and 4 as the last members, "-12345678.1234" comes over as Currency scaled
    // -123456781234: the digits with the point dropped, four decimals kept exactly. With 18 and 0
    // the column becomes Double, and an 18-digit value is reported rather than carried, while "4"
    // is not.
    const JetColumn money{"m", jt::Numeric, 17, false, 12, 4};
    EXPECT_EQ(engineField(money, 4)->type, 5) << "a decimal that fits becomes Currency";
    EXPECT_EQ(shortValue(money, 4, "-12345678.1234").value.asCurrency().scaled, -123456781234);
    const JetColumn wide{"w", jt::Numeric, 17, false, 18, 0};
    EXPECT_EQ(engineField(wide, 4)->type, 7) << "a wider one becomes Double";
    EXPECT_TRUE(shortValue(wide, 4, "4").notCarried.isEmpty());
    EXPECT_FALSE(shortValue(wide, 4, "123456789012345678").notCarried.isEmpty())
        << "more digits than a Double holds are reported";

    // A Jet 4 text size of 100 becomes a field of size 50, while Jet 3 keeps 100. Type 18 yields
    // no engine field, and "12" given to a 4-byte Long is only two bytes, so it is reported.
    EXPECT_EQ(engineField({"t", jt::Text, 100}, 4)->size, 50) << "Jet 4 counts text in bytes";
    EXPECT_EQ(engineField({"t", jt::Text, 100}, 3)->size, 100);
    EXPECT_FALSE(engineField({"x", 18, 0}, 4)) << "a complex column has no field type";
    EXPECT_FALSE(shortValue({"l", jt::Long, 4}, 4, "12").notCarried.isEmpty())
        << "a value of the wrong size";
}

TEST(JetStreamDecoder, RefusesAnythingOutOfPlace) {
    // The smallest good stream, in the Stream layout below: F and format 4, then table "t" with a
    // row count of 1. Next comes column "a" with number 0, type byte 4, size 4 and three zero
    // bytes, then one row holding the 4-byte value 42, then D.
    const QByteArray good = QByteArray("F\x04T") + QByteArray("\x01\0\0\0t", 5) +
                            QByteArray("\x01\0\0\0", 4) + QByteArray("C\x01\0\0\0a\0\0\x04\x04\0\0\0\0\0\0", 16) +
                            QByteArray("RV\x04\0\0\0\x2a\0\0\0D", 11);
    // Each case breaks the good stream one way. Dropping 4 bytes ends inside the value, RQ puts an
    // unknown tag where V stood, the value length becomes 0x7fffffff, the format byte becomes 7,
    // and the empty stream lacks even F.
    struct Case {
        const char* what;
        QByteArray stream;
    } cases[] = {
        {"cut short", good.first(good.size() - 4)},
        {"an unknown value tag", QByteArray(good).replace("RV", "RQ")},
        {"a length past every limit", QByteArray(good).replace(QByteArray("V\x04\0\0\0", 5), QByteArray("V\xff\xff\xff\x7f", 5))},
        {"an unknown format", QByteArray(good).replace(0, 2, QByteArray("F\x07"))},
        {"nothing", QByteArray()},
    };
    // Returns the rows read. The read callback hands over at most max bytes from the current
    // position and returns 0 once the stream is used up.
    const auto run = [](const QByteArray& stream) {
        qsizetype at = 0;
        JetStreamDecoder d([&](char* to, qsizetype max) {
            const qsizetype n = std::min(max, stream.size() - at);
            std::memcpy(to, stream.constData() + at, static_cast<size_t>(n));
            at += n;
            return n;
        });
        // Counts values without keeping them; a long value counts once, at its end, however many
        // pieces it came in.
        struct Count : JetRowSink {
            int values = 0;
            void nullValue(int) override { ++values; }
            void shortValue(int, QByteArrayView) override { ++values; }
            void beginLong(int, std::uint32_t) override {}
            void longPiece(QByteArrayView) override {}
            void endLong() override { ++values; }
            void endRow() override {}
        } count;
        int rows = 0;
        while (d.nextTable()) {
            while (d.nextRow(count)) ++rows;
        }
        return rows;
    };
    EXPECT_EQ(run(good), 1);
    // Each damaged stream must throw RuntimeError 3049, the same number for all five, whether
    // nextTable or nextRow meets the damage. A stream that reads through fails the case.
    for (const Case& c : cases) {
        try {
            run(c.stream);
            ADD_FAILURE() << c.what << " was read";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), 3049) << c.what;
        }
    }
}

namespace {

// A reader stream written by hand, as the reader process writes it for a file that libmdb
// reads: what the decoder and the converter make of it does not depend on libmdb.
class Stream {
  public:
    // Every stream opens with F and a format byte. Numbers are little-endian on any host, since
    // u16 and u32 below write the low byte first.
    explicit Stream(int version = 4) {
        bytes_ += 'F';
        u8(version);
    }
    Stream& table(const QString& name, std::uint32_t rows) {
        bytes_ += 'T';
        text(name);
        u32(rows);
        return *this;
    }
    // A column record is the name, the Jet column number as u16, a type byte, the size as u32 and
    // three zero bytes that no test here varies.
    Stream& column(const QString& name, int number, int type, std::uint32_t size) {
        bytes_ += 'C';
        text(name);
        u16(number);
        u8(type);
        u32(size);
        u8(0);
        u8(0);
        u8(0);
        return *this;
    }
    // keys: Jet column numbers.
    Stream& index(const QString& name, bool primary, std::uint8_t flags, std::vector<int> keys) {
        // Each key is its Jet column number as u16 followed by a zero byte. The key count is one
        // byte, so more than 255 keys would wrap.
        bytes_ += 'I';
        text(name);
        u8(primary ? 1 : 0);
        u8(flags);
        u8(static_cast<int>(keys.size()));
        for (int k : keys) {
            u16(k);
            u8(0);
        }
        return *this;
    }
    Stream& row() {
        bytes_ += 'R';
        return *this;
    }
    Stream& null() {
        bytes_ += 'N';
        return *this;
    }
    Stream& value(const QByteArray& raw) {
        bytes_ += 'V';
        bytesOf(raw);
        return *this;
    }
    // A long value is its total length, then K pieces of at most piece bytes, then E. For example
    // "the same words" is 28 bytes in UTF-16 and with piece 5 goes as five pieces of 5 and one of
    // 3.
    Stream& longValue(const QByteArray& raw, qsizetype piece) {
        bytes_ += 'L';
        u32(static_cast<std::uint32_t>(raw.size()));
        for (qsizetype at = 0; at < raw.size(); at += piece) {
            bytes_ += 'K';
            bytesOf(raw.mid(at, piece));
        }
        bytes_ += 'E';
        return *this;
    }
    Stream& relationship(const QString& name, const QString& table, const QString& referenced) {
        bytes_ += 'P';
        text(name);
        text(table);
        text(referenced);
        return *this;
    }
    // Appends D to a copy, so the builder can still be extended or finished again.
    QByteArray done() const { return bytes_ + 'D'; }

  private:
    void u8(int v) { bytes_ += static_cast<char>(v); }
    void u16(int v) {
        u8(v & 0xff);
        u8((v >> 8) & 0xff);
    }
    void u32(std::uint32_t v) {
        u16(static_cast<int>(v & 0xffff));
        u16(static_cast<int>(v >> 16));
    }
    // Length-prefixed bytes. Names go as UTF-8 this way, while text values built with unicode()
    // are UTF-16.
    void bytesOf(const QByteArray& b) {
        u32(static_cast<std::uint32_t>(b.size()));
        bytes_ += b;
    }
    void text(const QString& t) { bytesOf(t.toUtf8()); }
    QByteArray bytes_;
};

// Host byte order, as in the values test's raw.
QByteArray longRaw(std::int32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); }
QByteArray unicode(const QString& t) {
    // t.size() counts UTF-16 units, so the array holds two bytes per unit, in host order.
    return QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
}

JetStreamDecoder decoderOf(const QByteArray& stream) {
    // The lambda owns a copy of the stream and its own position, so the decoder stays valid after
    // the caller's array is gone. run above instead captures its locals by reference and must
    // finish within its scope.
    return JetStreamDecoder([stream, at = qsizetype(0)](char* to, qsizetype max) mutable {
        const qsizetype n = std::min(max, stream.size() - at);
        std::memcpy(to, stream.constData() + at, static_cast<size_t>(n));
        at += n;
        return n;
    });
}

struct Converted {
    MigrationReport report;
    std::vector<NotCarried> notes;
};

// Every NotCarried passed to the callback is kept next to the report, in the order reported.
Converted convert(const QByteArray& stream, const QString& target) {
    JetStreamDecoder source = decoderOf(stream);
    Converted c;
    MigrationCallbacks callbacks;
    callbacks.notCarried = [&](const NotCarried& n) { c.notes.push_back(n); };
    c.report = convertJetTables(source, target, callbacks);
    return c;
}

QString freshTarget(const char* name) {
    // The process id and the counter make each directory new, both within one test process and
    // across processes sharing the sandbox.
    static int n = 0;
    const QString dir = testing_support::sandboxRoot() +
                        QStringLiteral("/c/jet%1-%2").arg(::getpid()).arg(++n);
    EXPECT_TRUE(QDir().mkpath(dir));
    return dir + u'/' + QLatin1String(name);
}

// The table that lost its second field (number 1) and got d (number 5) later; c is number 3.
Stream tableThatLostAField(Stream s) {
    // Jet numbers 0, 2, 3 and 5 land at positions 0 to 3. ByC keys number 3, which is c at
    // position 2; ByLostField keys 1, which no column has, and 2, which is b.
    s.table("Songs", 2)
        .column("a", 0, jt::Long, 4)
        .column("b", 2, jt::Text, 100)
        .column("c", 3, jt::Long, 4)
        .column("d", 5, jt::Memo, 0)
        .index("PrimaryKey", true, kIndexUnique, {0})
        .index("ByC", false, kIndexUnique, {3})
        .index("ByLostField", false, 0, {1, 2});
    // Row r holds a = r, b = "song r", c = 10 * r and d the same memo in 5-byte pieces, so c is
    // unique while d repeats.
    for (int r = 1; r <= 2; ++r) {
        s.row().value(longRaw(r)).value(unicode(QStringLiteral("song %1").arg(r))).value(longRaw(10 * r))
            .longValue(unicode(QStringLiteral("the same words")), 5);
    }
    return s;
}

}  // namespace

TEST(JetStreamDecoder, FindsIndexColumnsByTheirNumbersAcrossGaps) {
    JetStreamDecoder d = decoderOf(tableThatLostAField(Stream()).done());
    const auto table = d.nextTable();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->columns.size(), 4u);
    EXPECT_EQ(table->columns[3].number, 5);
    ASSERT_EQ(table->indexes.size(), 3u);
    EXPECT_EQ(table->indexes[1].keys[0].column, 2) << "number 3 is the third column, c";
    EXPECT_EQ(table->indexes[2].keys[0].column, -1) << "number 1 was deleted";
    EXPECT_EQ(table->indexes[2].keys[1].column, 1);

    // Two columns sharing number 4 are refused by nextTable itself, with 3049, before any row is
    // read.
    const QByteArray twice = Stream().table("t", 0).column("a", 4, jt::Long, 4).column("b", 4, jt::Long, 4).done();
    JetStreamDecoder bad = decoderOf(twice);
    try {
        bad.nextTable();
        ADD_FAILURE() << "two columns of one number were read";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 3049);
    }
}

TEST(JetConversion, TableThatLostAFieldKeepsRowsAndIndexesOnTheirColumns) {
    const QString target = freshTarget("lost.mdb");
    // Two relationship records share the name SongsAlbums, and the report counts 2 relationships,
    // so records of one name count once.
    const Converted c = convert(tableThatLostAField(Stream())
                                    .relationship("SongsAlbums", "Songs", "Albums")
                                    .relationship("SongsAlbums", "Songs", "Albums")
                                    .relationship("SongsArtists", "Songs", "Artists")
                                    .done(),
                                target);
    EXPECT_EQ(c.report.tables, 1);
    EXPECT_EQ(c.report.rows, 2);
    EXPECT_EQ(c.report.notCarriedOf(NotCarriedKind::Value), 0);
    EXPECT_EQ(c.report.notCarriedOf(NotCarriedKind::Index), 1) << "the index on the lost field";
    EXPECT_EQ(c.report.notCarriedOf(NotCarriedKind::Relationship), 2)
        << "a relationship of two column pairs counts once";
    EXPECT_EQ(notCarriedSummary(c.report), "0 values, 1 indexes, 2 relationships");
    ASSERT_FALSE(c.notes.empty());
    // The first note names the index that was skipped.
    EXPECT_TRUE(c.notes[0].reason.contains("ByLostField")) << c.notes[0].reason.toStdString();

    platform::dao::DBEngine engine;
    auto db = engine.Workspaces(0).OpenDatabase(platform::files::toWindowsPath(target));
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Songs ORDER BY a"));
        ASSERT_EQ(rs.Fields().Count(), 4);
        EXPECT_EQ(rs["b"].Value().asString(), "song 1");
        EXPECT_EQ(rs["c"].Value().asLong(), 10);
        EXPECT_EQ(rs["d"].Value().asString(), "the same words");
        rs.Close();
    }
    // The unique index ByC is on c, not on d, whose values repeat.
    try {
        // Row 2 already has c = 20, so a 3022 here shows ByC was built on c.
        db.Execute(QStringLiteral("INSERT INTO Songs (a, b, c) VALUES (3, 'x', 20)"));
        ADD_FAILURE() << "a second c of 20 was taken";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 3022);
    }
    db.Close();
}

// A catalogue of realistic size, as years of use leave it: many tables, each with fields
// deleted and added, indexes on fields past the gaps, memos in many pieces.
TEST(JetConversion, CatalogueOfManyTablesThatChangedOverTheYears) {
    constexpr int kTables = 30;
    constexpr int kRows = 400;
    Stream s;
    for (int t = 0; t < kTables; ++t) {
        // gap is 1, 2 or 3. For example t = 1 gives gap 2 and numbers 0, 3, 4 and 8 for Id, Title,
        // Notes and Code, and the indexes are keyed by those same numbers.
        const int gap = 1 + t % 3;  // how many fields were deleted before the last ones
        s.table(QStringLiteral("Table%1").arg(t), kRows)
            .column("Id", 0, jt::Long, 4)
            .column("Title", 1 + gap, jt::Text, 100)
            .column("Notes", 2 + gap, jt::Memo, 0)
            .column("Code", 4 + 2 * gap, jt::Long, 4)
            .index("PrimaryKey", true, kIndexUnique, {0})
            .index("ByCode", false, kIndexUnique, {4 + 2 * gap})
            .index("ByTitle", false, 0, {1 + gap});
        for (int r = 0; r < kRows; ++r) {
            s.row().value(longRaw(r)).value(unicode(QStringLiteral("title %1").arg(r)));
            // Every seventh row (r = 0, 7, ...) has a null Notes. The others hold 300 + r copies
            // of one letter sent in 97-byte pieces, so row 15 is 630 bytes in seven pieces.
            if (r % 7 == 0) {
                s.null();
            } else {
                s.longValue(unicode(QString(300 + r, QChar(u'a' + r % 26))), 97);
            }
            // Code is t * 100000 + r. It is unique within a table and across tables, since r stays
            // below 100000.
            s.value(longRaw(t * 100000 + r));
        }
    }
    const QString target = freshTarget("catalogue.mdb");
    const Converted c = convert(s.done(), target);
    EXPECT_EQ(c.report.tables, kTables);
    EXPECT_EQ(c.report.rows, qint64{kTables} * kRows);
    // The streamed message, with its notes[0], is evaluated only when the expectation fails, that
    // is, only when notes is not empty.
    EXPECT_TRUE(c.notes.empty()) << c.notes[0].reason.toStdString();

    platform::dao::DBEngine engine;
    auto db = engine.Workspaces(0).OpenDatabase(platform::files::toWindowsPath(target));
    // Checks tables 0, 7, 14, 21 and 28. Row 15 is no multiple of 7, so its Notes is 315 copies of
    // 'a' + 15.
    for (int t = 0; t < kTables; t += 7) {
        auto rs = db.OpenRecordset(
            QStringLiteral("SELECT * FROM Table%1 WHERE Id = 15").arg(t));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs["Code"].Value().asLong(), t * 100000 + 15);
        EXPECT_EQ(rs["Notes"].Value().asString(), QString(315, QChar(u'a' + 15)));
        rs.Close();
        try {
            // Code t * 100000 + 3 already belongs to row 3, so 3022 shows ByCode sits on Code
            // despite the numbering gaps.
            db.Execute(QStringLiteral("INSERT INTO Table%1 (Id, Code) VALUES (%2, %3)")
                           .arg(t).arg(kRows).arg(t * 100000 + 3));
            ADD_FAILURE() << "ByCode is not on Code in Table" << t;
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), 3022);
        }
    }
    db.Close();
}

// The windows' conversion offer looks at the header of whatever was located: a FIFO nobody
// writes to is no Jet file, and the look does not wait on it.
TEST(JetHeader, AFifoIsNoJetFile) {
    const QString fifo = freshTarget("pipe.mdb");
    // freshTarget gives a new directory, so mkfifo meets no existing name.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // inspectJetFile must answer without waiting for a writer, while constructing a JetFile on the
    // FIFO throws with 75.
    EXPECT_EQ(inspectJetFile(fifo).format, JetFormat::NotJet);
    try {
        JetFile jet(fifo);
        ADD_FAILURE() << "a FIFO was opened as a Jet file";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 75);
    }
}
