/*
 * Builds dump text byte by byte into a hex column and a text column, which are joined and flushed
 * at each line end. The text and ANSI variants only turn their input into a byte buffer first.
 */
#include "utilities/library/data/hex_dump.h"

#include <QByteArray>

#include "platform/runtime/text_encoding.h"

namespace utilities {

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";
}

QString strHexDump(const ByteBuffer& abytBuffer, platform::Boolean blnWide) {
    const std::size_t lineLength = platform::isTrue(blnWide) ? 16 : 8;
    QString result;
    QString hexColumn;
    QString textColumn;
    for (std::size_t i = 0; i < abytBuffer.size(); ++i) {
        const std::uint8_t b = abytBuffer[i];
        hexColumn += QLatin1Char(kDigits[b >> 4]);
        hexColumn += QLatin1Char(kDigits[b & 0xF]);
        hexColumn += QLatin1Char(' ');
        // Only printable ASCII appears as itself, so control and high bytes cannot disturb the
        // layout.
        textColumn += b >= 32 && b <= 126 ? QLatin1Char(static_cast<char>(b)) : QLatin1Char('.');
        // Counted from the buffer start, so in wide lines the extra blank falls after both the
        // eighth and the sixteenth byte.
        if ((i + 1) % 8 == 0) {
            hexColumn += QLatin1Char(' ');
        }
        if ((i + 1) % lineLength == 0) {
            result += hexColumn + QLatin1Char(' ') + textColumn + QLatin1String("\r\n");
            hexColumn.clear();
            textColumn.clear();
        }
    }
    if (abytBuffer.size() % lineLength != 0) {
        const qsizetype hexWidth = platform::isTrue(blnWide) ? 53 : 26;
        // A 3-byte narrow tail has a 9-character hex column. It is padded to 26, the width taken
        // by a full narrow line's 25-character hex column plus the separating blank.
        result += hexColumn.leftJustified(hexWidth, QLatin1Char(' '), true) + textColumn;
    }
    return result;
}

QString strHexDumpText(const QString& strText, platform::Boolean blnWide) {
    // Only the conversion to bytes differs from strHexDump; the layout is the same.
    return strHexDump(storedBytes(strText), blnWide);
}

QString strHexDumpAnsi(const QString& strText, platform::Boolean blnWide) {
    const QByteArray bytes = platform::toAnsi(strText);
    return strHexDump(ByteBuffer(bytes.begin(), bytes.end()), blnWide);
}

}  // namespace utilities
