#pragma once
// Text conversions between stored characters and ANSI bytes, padding, a backwards search and
// replacing one character. Errors reach the caller.
#include <QString>
#include <cstdint>

#include "platform/runtime/boolean.h"
#include "platform/runtime/variant.h"

namespace utilities {

// The text's stored bytes (two per character, low byte first) read as ANSI text.
QString strAnsiToUni(const QString& strText);
// The text's ANSI bytes packed two to a stored character, low byte first; an odd last byte
// takes a character of its own.
QString strUniToAnsi(const QString& strText);

// Exactly intWidth characters: left-aligned and cut at the right, or right-aligned keeping the
// last intWidth characters. A negative width raises 5.
QString strPadText(const QString& strText, std::int16_t intWidth,
                   platform::Boolean blnLeft = platform::vbTrue);
// The same for a number's decimal text; right-aligned unless asked otherwise.
QString strPadNumber(std::int16_t intValue, std::int16_t intWidth,
                     platform::Boolean blnLeft = platform::vbFalse);

// The last position (1-based) at or before intStart where vntFind begins, or 0; intCompare 0
// compares exactly, 1 without regard to case, anything else raises 5.
std::int16_t intFindBack(std::int16_t intStart, const QString& strText,
                         const platform::Variant& vntFind, std::int16_t intCompare);

// Replaces the character at intPos (1-based) by the first of strChar; a position outside the
// text raises 5, an empty strChar changes nothing.
void SetChar(QString& strText, const QString& strChar, std::int16_t intPos);

// Breaks a text at blanks into lines of at most intWidth characters, each followed by CR LF and
// three blanks. It returns the text it builds (a number could not hold it); a word longer than
// the width stands on a line of its own. A width below 1 raises error 5.
QString lngWrapText(const QString& strText, std::int16_t intWidth);

}  // namespace utilities
