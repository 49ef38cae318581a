#pragma once
// Text of files: read as UTF-8 when the bytes are valid UTF-8, else as Windows-1252; written in
// Windows-1252 (the ANSI code page), characters it cannot hold as "?".
#include <QByteArray>
#include <QString>

namespace platform::files {

QString decodeFileText(QByteArrayView bytes);
QByteArray encodeAnsi(const QString& text);

}  // namespace platform::files
