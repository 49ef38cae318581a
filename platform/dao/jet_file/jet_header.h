#pragma once
// What the first page of a file says about it as a database of the Jet engine: which format,
// and whether a database password or page encoding guards it. Our own reading of the header,
// bounded to the bytes given, so the engine can classify a file without the Jet reader.
#include <QByteArrayView>
#include <QString>

namespace platform::dao::jet {

enum class JetFormat { NotJet, Jet3, Jet4, Later };

struct JetHeader {
    JetFormat format = JetFormat::NotJet;
    bool hasPassword = false;
    bool encrypted = false;

    // A format the conversion reads (later formats are Jet's successor, not read here).
    bool convertible() const { return format == JetFormat::Jet3 || format == JetFormat::Jet4; }
};

// Bytes needed for a full inspection.
inline constexpr qsizetype kHeaderBytes = 0x18 + 128;

JetHeader inspectJetHeader(QByteArrayView firstBytes);
// The header of a file open for reading at its start.
JetHeader readJetHeader(int fd);
// The header of a file on the host; NotJet when it cannot be read or is no regular file (a
// FIFO would hold the reading up for ever).
JetHeader inspectJetFile(const QString& hostPath);
// "Jet 3 (Access 97)" and the like, for messages.
QString formatName(JetFormat format);

}  // namespace platform::dao::jet
