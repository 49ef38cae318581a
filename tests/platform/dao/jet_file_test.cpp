// The Jet reader's own parts: the header check that classifies a file, the text forms of Jet 3
// and Jet 4, values as they come over from the reader, and the stream decoder's refusals.
#include <gtest/gtest.h>

#include <QFile>
#include <cstring>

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
        if (c.flip >= 0) page[c.flip] = static_cast<char>(page[c.flip] ^ 0x41);
        const JetHeader h = inspectJetHeader(page);
        EXPECT_EQ(h.format, c.format) << c.what;
        EXPECT_EQ(h.hasPassword, c.password) << c.what;
        EXPECT_EQ(h.encrypted, c.encrypted) << c.what;
    }
    EXPECT_EQ(inspectJetHeader(firstPage("testV1997.mdb").first(100)).format, JetFormat::NotJet)
        << "a header cut short";
    EXPECT_EQ(inspectJetHeader(QByteArray(4096, 'x')).format, JetFormat::NotJet) << "noise";
    QByteArray later = firstPage("test2V2000.mdb");
    later[0x14] = 3;
    EXPECT_EQ(inspectJetHeader(later).format, JetFormat::Later) << "an Access 2010 file";
}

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
    const auto raw = [](auto v) {
        return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
    };
    const JetColumn currency{"c", jt::Currency, 8};
    const auto biggest = shortValue(currency, 4, raw(std::int64_t{INT64_MAX}));
    EXPECT_EQ(biggest.value.asCurrency().scaled, INT64_MAX) << "currency to the last digit";
    EXPECT_TRUE(biggest.notCarried.isEmpty());

    const JetColumn money{"m", jt::Numeric, 17, false, 12, 4};
    EXPECT_EQ(engineField(money, 4)->type, 5) << "a decimal that fits becomes Currency";
    EXPECT_EQ(shortValue(money, 4, "-12345678.1234").value.asCurrency().scaled, -123456781234);
    const JetColumn wide{"w", jt::Numeric, 17, false, 18, 0};
    EXPECT_EQ(engineField(wide, 4)->type, 7) << "a wider one becomes Double";
    EXPECT_TRUE(shortValue(wide, 4, "4").notCarried.isEmpty());
    EXPECT_FALSE(shortValue(wide, 4, "123456789012345678").notCarried.isEmpty())
        << "more digits than a Double holds are reported";

    EXPECT_EQ(engineField({"t", jt::Text, 100}, 4)->size, 50) << "Jet 4 counts text in bytes";
    EXPECT_EQ(engineField({"t", jt::Text, 100}, 3)->size, 100);
    EXPECT_FALSE(engineField({"x", 18, 0}, 4)) << "a complex column has no field type";
    EXPECT_FALSE(shortValue({"l", jt::Long, 4}, 4, "12").notCarried.isEmpty())
        << "a value of the wrong size";
}

TEST(JetStreamDecoder, RefusesAnythingOutOfPlace) {
    const QByteArray good = QByteArray("F\x04T") + QByteArray("\x01\0\0\0t", 5) +
                            QByteArray("\x01\0\0\0", 4) + QByteArray("C\x01\0\0\0a\0\0\x04\x04\0\0\0\0\0\0", 16) +
                            QByteArray("RV\x04\0\0\0\x2a\0\0\0D", 11);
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
    const auto run = [](const QByteArray& stream) {
        qsizetype at = 0;
        JetStreamDecoder d([&](char* to, qsizetype max) {
            const qsizetype n = std::min(max, stream.size() - at);
            std::memcpy(to, stream.constData() + at, static_cast<size_t>(n));
            at += n;
            return n;
        });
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
    for (const Case& c : cases) {
        try {
            run(c.stream);
            ADD_FAILURE() << c.what << " was read";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), 3049) << c.what;
        }
    }
}
