/*
 * Text routines that raise argument errors to the caller instead of trapping them. The conversions
 * pair stored characters with ANSI bytes, and the other routines work on 1-based positions.
 */
#include "utilities/library/data/text_utilities.h"

#include <QByteArray>
#include <QStringList>

#include "platform/runtime/conversions.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text_encoding.h"
#include "utilities/library/data/byte_buffers.h"

namespace utilities {

namespace {

[[noreturn]] void invalidArgument() {
    platform::raiseError(platform::err::InvalidProcedureCall);
}

}  // namespace

QString strAnsiToUni(const QString& strText) {
    return strFromBytes(storedBytes(strText));
}

QString strUniToAnsi(const QString& strText) {
    const QByteArray bytes = platform::toAnsi(strText);
    QString packed;
    packed.reserve((bytes.size() + 1) / 2);
    // Two bytes make one character, low byte first: the bytes 0x41 0x42 0x43 give the characters
    // 0x4241 and 0x0043.
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const auto low = static_cast<std::uint8_t>(bytes[i]);
        const auto high = i + 1 < bytes.size() ? static_cast<std::uint8_t>(bytes[i + 1]) : 0;
        packed.append(QChar(static_cast<char16_t>(low | (high << 8))));
    }
    return packed;
}

QString strPadText(const QString& strText, std::int16_t intWidth, platform::Boolean blnLeft) {
    if (intWidth < 0) {
        invalidArgument();
    }
    const QString blanks(intWidth, QLatin1Char(' '));
    // For "abcdef" at width 3, left gives "abc" and right gives "def". For "ab" at width 4, left
    // gives "ab  " and right gives "  ab".
    return platform::isTrue(blnLeft) ? (strText + blanks).left(intWidth)
                                     : (blanks + strText).right(intWidth);
}

QString strPadNumber(std::int16_t intValue, std::int16_t intWidth, platform::Boolean blnLeft) {
    return strPadText(platform::CStr(intValue), intWidth, blnLeft);
}

std::int16_t intFindBack(std::int16_t intStart, const QString& strText,
                         const platform::Variant& vntFind, std::int16_t intCompare) {
    if (intCompare != 0 && intCompare != 1) {
        invalidArgument();
    }
    const QString find = platform::CStr(vntFind);
    const Qt::CaseSensitivity cs = intCompare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Each candidate start is tested against the slice of the find's length that begins there. In
    // "abcabc", looking for "bc" from 6, position 6 yields "c" and position 5 matches. A start
    // below 1 gives 0 at once.
    for (std::int16_t p = intStart; p >= 1; --p) {
        if (QStringView(strText).mid(p - 1, find.size()).compare(find, cs) == 0) {
            return p;
        }
    }
    return 0;
}

void SetChar(QString& strText, const QString& strChar, std::int16_t intPos) {
    if (intPos < 1 || intPos > strText.size()) {
        invalidArgument();
    }
    if (!strChar.isEmpty()) {
        strText[intPos - 1] = strChar[0];
    }
}

QString lngWrapText(const QString& strText, std::int16_t intWidth) {
    if (intWidth < 1) {
        platform::raiseError(platform::err::InvalidProcedureCall);
    }
    const QString lineEnd = QStringLiteral("\r\n   ");
    QString wrapped;
    QString line;
    for (const QString& word : strText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word opens a new line only when the current line is not empty, so a word wider than
        // intWidth still sits alone. For example, "aa bb cc" at width 5 gives "aa bb", then "cc",
        // each followed by the line end.
        if (!line.isEmpty() && line.size() + 1 + word.size() > intWidth) {
            wrapped += line + lineEnd;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty()) {
        wrapped += line + lineEnd;
    }
    return wrapped;
}

}  // namespace utilities
