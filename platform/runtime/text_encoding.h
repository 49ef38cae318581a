#pragma once
// The ANSI code page of the platform, Windows-1252, and the choice of encoding for text files:
// UTF-8 when the bytes are valid UTF-8, Windows-1252 otherwise.
#include <QByteArray>
#include <QString>

namespace platform {

// One byte per character; a character the code page lacks becomes "?" (one per code point).
QByteArray toAnsi(const QString& text);
// One character per byte. The five positions the code page leaves undefined (81, 8D, 8F, 90,
// 9D hexadecimal) read as the control characters of the same number.
QString fromAnsi(const QByteArray& bytes);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequence.
bool isValidUtf8(QByteArrayView bytes);
// UTF-8 when valid (a leading byte-order mark dropped), else Windows-1252.
QString decodeText(QByteArrayView bytes);

}  // namespace platform
