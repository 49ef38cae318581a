/*
 * Turns file bytes into text and text into bytes, one character per byte for the Windows-1252
 * side. Decoding tries pure ASCII, then UTF-8, and falls back to Windows-1252 for the whole input
 * when the UTF-8 decoder reports an error. Encoding writes exactly one byte per UTF-16 unit: ASCII
 * and 0xA0..0xFF pass through, and other characters are looked up in the 32-entry table.
 */
#include "platform/files/text_codec.h"

#include <QStringDecoder>
#include <array>

namespace platform::files {

namespace {

// Windows-1252 at 0x80..0x9F; the five unassigned codes map to the C1 controls of Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each byte gives one character, so the string is sized to bytes.size() and filled in place; only
// bytes 0x80..0x9F go through the table, at index b - 0x80.
QString decodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(kHighControls[b - 0x80]) : QChar(b);
    }
    return text;
}

// The table index i stands for byte 0x80 + i; anything not found, including each half of a
// surrogate pair, becomes '?'.
char encodeWindows1252(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        return static_cast<char>(u);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Empty input counts as ASCII and gives an empty string.
QString decodeFileText(QByteArrayView bytes) {
    if (isAscii(bytes)) {
        return QString::fromLatin1(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // One invalid sequence anywhere sends the entire input to Windows-1252, not just the bad
    // bytes.
    if (!utf8.hasError()) {
        return text;
    }
    return decodeWindows1252(bytes);
}

QByteArray encodeAnsi(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text) {
        *out++ = encodeWindows1252(c.unicode());
    }
    return bytes;
}

}  // namespace platform::files
