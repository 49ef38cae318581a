#pragma once
// Text as Jet stores it. Jet 3 keeps one byte per character in the ANSI code page. Jet 4 keeps
// UTF-16LE, or, when the value begins with the bytes FF FE, a compressed form: one byte per
// character (U+0000 to U+00FF), with each 0x00 byte switching between that and two-byte
// UTF-16LE units. Values arrive in pieces, so the decoder carries its state across them.
#include <QByteArrayView>
#include <QString>

namespace platform::dao::jet {

class JetTextDecoder {
  public:
    explicit JetTextDecoder(int version) : jet4_(version == 4) {}
    void feed(QByteArrayView bytes, QString& out);
    // A text value given whole.
    static QString decode(int version, QByteArrayView bytes);

  private:
    void feedJet4(char byte, QString& out);
    static void feedJet4Unit(char low, char high, QString& out);

    bool jet4_;
    int seen_ = 0;             // bytes of the value so far, while the marker may still come
    char first_ = 0;           // the first byte, held until the second shows the form
    bool compressed_ = false;  // the value uses the compressed form
    bool oneByte_ = true;      // in the compressed form: one byte per character now
    bool pending_ = false;     // a low byte waits for its high byte
    char low_ = 0;
};

}  // namespace platform::dao::jet
