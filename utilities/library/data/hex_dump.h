#pragma once
// Hexadecimal dumps: lines of 16 bytes (wide) or 8, each byte as two hex digits and a blank
// with one more blank after every eighth, a blank, then the bytes as text ("." for codes
// outside 32 to 126), CR LF. A shorter last line has its hex column padded to 53 characters
// (wide) or 26, and no line end.
#include <QString>

#include "platform/runtime/boolean.h"
#include "utilities/library/data/byte_buffers.h"

namespace utilities {

QString strHexDump(const ByteBuffer& abytBuffer, platform::Boolean blnWide = platform::vbTrue);
// The text's stored characters, two bytes each, low byte first.
QString strHexDumpText(const QString& strText, platform::Boolean blnWide = platform::vbTrue);
// The text's ANSI bytes.
QString strHexDumpAnsi(const QString& strText, platform::Boolean blnWide = platform::vbTrue);

}  // namespace utilities
