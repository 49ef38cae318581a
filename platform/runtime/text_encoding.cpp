/*
 * Converts between QString and Windows-1252 bytes and picks the decoding for file bytes. Both
 * directions map the bytes 80 to 9F through kHighControls and pass the other single-byte values
 * through unchanged. decodeText first runs isValidUtf8, which checks each sequence with
 * utf8SequenceLength, and falls back to fromAnsi when any byte breaks the UTF-8 rules.
 */
#include "platform/runtime/text_encoding.h"

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Windows-1252 bytes 80 to 9F; the undefined positions keep their own number.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// Code points up to 7F and from A0 to FF are their own byte; others are looked up in the table,
// and any not found there, a lone surrogate included, becomes "?".
char ansiByte(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<char>(codePoint);
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == codePoint) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// Length of the well-formed UTF-8 sequence at p, or 0.
int utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        return 1;
    }
    int length = 0;
    unsigned char low = 0x80;  // allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // overlong
        high = lead == 0xED ? 0x9F : 0xBF;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;   // overlong
        high = lead == 0xF4 ? 0x8F : 0xBF;  // above U+10FFFF
    } else {
        // C0, C1, F5 and above, and the continuation bytes 80 to BF used as a lead all land here.
        return 0;
    }
    // A sequence cut off by the end of the input fails here, as does a second byte outside the
    // range chosen above, e.g. ED A0 80, whose A0 is above 9F.
    if (end - p < length || p[1] < low || p[1] > high) {
        return 0;
    }
    for (int i = 2; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace

QByteArray toAnsi(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i].unicode();
        // A surrogate pair is joined first, so a character outside the code page yields one "?",
        // not two.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        bytes += ansiByte(codePoint);
    }
    return bytes;
}

QString fromAnsi(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t{byte});
    }
    return text;
}

bool isValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Imported files are mostly ASCII: eight bytes without a high bit are skipped at once.
        std::uint64_t word = 0;
        // memcpy reads the eight bytes without any alignment requirement; any high bit sends the
        // check to the sequence-by-sequence path.
        if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ULL) == 0)) {
            p += 8;
            continue;
        }
        const int length = utf8SequenceLength(p, end);
        if (length == 0) {
            return false;
        }
        p += length;
    }
    return true;
}

QString decodeText(QByteArrayView bytes) {
    if (!isValidUtf8(bytes)) {
        return fromAnsi(bytes.toByteArray());
    }
    // Empty input counts as valid and gives an empty string; the byte-order mark is dropped only
    // on this UTF-8 path.
    return QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes);
}

}  // namespace platform
