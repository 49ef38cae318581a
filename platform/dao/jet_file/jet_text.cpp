/*
 * Decodes Jet text values into a QString, possibly piece by piece. decode runs a fresh decoder
 * over one whole value, while a caller streaming a long value keeps one decoder for all its pieces
 * so the state carries over.
 */
#include "platform/dao/jet_file/jet_text.h"

#include "platform/runtime/text_encoding.h"

namespace platform::dao::jet {

QString JetTextDecoder::decode(int version, QByteArrayView bytes) {
    QString out;
    JetTextDecoder decoder(version);
    decoder.feed(bytes, out);
    return out;
}

void JetTextDecoder::feed(QByteArrayView bytes, QString& out) {
    if (!jet4_) {
        // Jet 3 text is one byte per character, so each piece converts on its own.
        out += fromAnsi(bytes.toByteArray());
        return;
    }
    for (const char b : bytes) {
        feedJet4(b, out);
    }
}

void JetTextDecoder::feedJet4(char byte, QString& out) {
    // The first two bytes decide the form: FF FE sets the compressed form and yields nothing,
    // anything else is the first UTF-16LE unit, so 41 00 gives "A".
    if (seen_ < 2) {
        ++seen_;
        if (seen_ == 1) {
            first_ = byte;
            return;
        }
        if (first_ == '\xff' && byte == '\xfe') {
            compressed_ = true;
            return;
        }
        feedJet4Unit(first_, byte, out);
        return;
    }
    // Any 0x00 byte toggles the mode, even in two-byte mode, and drops a half-read unit.
    if (compressed_ && byte == 0) {
        oneByte_ = !oneByte_;
        pending_ = false;  // a unit cut by a switch is no character
        return;
    }
    if (compressed_ && oneByte_) {
        out += QChar(static_cast<char16_t>(static_cast<unsigned char>(byte)));
        return;
    }
    if (!pending_) {
        low_ = byte;
        pending_ = true;
        return;
    }
    pending_ = false;
    feedJet4Unit(low_, byte, out);
}

void JetTextDecoder::feedJet4Unit(char low, char high, QString& out) {
    out += QChar(static_cast<char16_t>(static_cast<unsigned char>(low) |
                                       (static_cast<unsigned char>(high) << 8)));
}

}  // namespace platform::dao::jet
