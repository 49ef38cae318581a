#pragma once
// Reads the Jet reader's stream (jet_stream.h) from any source of bytes. Nothing in the stream
// is trusted: every count and length is checked against what the stream itself declared, and
// anything out of place raises 3049 ("damaged"), never more.
#include <QByteArray>
#include <functional>
#include <optional>

#include "platform/dao/jet_file/jet_table.h"

namespace platform::dao::jet {

// Fills at most max bytes; 0 at the end of the stream.
using ByteSource = std::function<qsizetype(char* to, qsizetype max)>;

class JetStreamDecoder {
  public:
    explicit JetStreamDecoder(ByteSource source);

    // The format version (3 or 4) at the head of the stream.
    int version();
    // The next table's definition; nullopt once the stream says everything was read.
    std::optional<JetTable> nextTable();
    // The next row of the table last returned, to sink; false after its last row.
    bool nextRow(JetRowSink& sink);

  private:
    char peek();
    char take();
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    QByteArray bytes(std::uint32_t limit);
    QString text();
    void fill();

    ByteSource source_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    int version_ = 0;
    std::optional<JetTable> table_;
};

[[noreturn]] void raiseDamaged(const QString& what);

}  // namespace platform::dao::jet
