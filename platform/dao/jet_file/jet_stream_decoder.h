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

class JetStreamDecoder : public JetTableSource {
  public:
    explicit JetStreamDecoder(ByteSource source);

    // The format version (3 or 4) at the head of the stream.
    int version() override;
    std::optional<JetTable> nextTable() override;
    bool nextRow(JetRowSink& sink) override;
    const std::vector<JetRelationship>& relationships() const override { return relationships_; }

  private:
    char peek();
    char take();
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    QByteArray bytes(std::uint32_t limit);
    QString text();
    void fill();
    JetColumn column();
    JetIndex index(const JetTable& table);
    void relationship();

    ByteSource source_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    int version_ = 0;
    std::optional<JetTable> table_;
    std::vector<JetRelationship> relationships_;
};

[[noreturn]] void raiseDamaged(const QString& what);

}  // namespace platform::dao::jet
