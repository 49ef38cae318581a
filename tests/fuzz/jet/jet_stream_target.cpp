// Whatever the Jet reader process hands over, even when libmdb went wrong on a damaged file,
// is read by the program that converts: any bytes as a reader stream, every value carried or
// refused, the first bytes also as a Jet header. Every outcome is a value or error 3049.
#include <QString>
#include <cstring>

#include "platform/dao/jet_file/jet_header.h"
#include "platform/dao/jet_file/jet_stream_decoder.h"
#include "platform/dao/jet_file/jet_text.h"
#include "platform/dao/jet_file/jet_values.h"
#include "platform/runtime/error.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/jet/fuzz_targets.h"

namespace fuzz_jet {

namespace {

using namespace platform::dao::jet;

class Carry : public JetRowSink {
  public:
    Carry(const JetTable& table, int version) : table_(table), version_(version), text_(version) {}
    void nullValue(int column) override { check(column); }
    void shortValue(int column, QByteArrayView raw) override {
        check(column);
        const CarriedValue v = platform::dao::jet::shortValue(table_.columns[static_cast<size_t>(column)], version_, raw);
        FUZZ_CHECK(v.value.isNull() || v.notCarried.isEmpty() || table_.columns[static_cast<size_t>(column)].type == 16);
    }
    void beginLong(int column, std::uint32_t) override { check(column); }
    void longPiece(QByteArrayView piece) override {
        QString out;
        text_.feed(piece, out);
        FUZZ_CHECK(out.size() <= piece.size());
    }
    void endLong() override {}
    void endRow() override {}

  private:
    void check(int column) const {
        FUZZ_CHECK(column >= 0 && column < static_cast<int>(table_.columns.size()));
    }
    const JetTable& table_;
    int version_;
    JetTextDecoder text_;
};

}  // namespace

int fuzzJetStream(const std::uint8_t* data, std::size_t size) {
    (void)inspectJetHeader(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    std::size_t at = 0;
    JetStreamDecoder decoder([&](char* to, qsizetype max) {
        const std::size_t n = std::min(static_cast<std::size_t>(max), size - at);
        std::memcpy(to, data + at, n);
        at += n;
        return static_cast<qsizetype>(n);
    });
    try {
        const int version = decoder.version();
        while (const auto table = decoder.nextTable()) {
            for (const JetKey& k : table->indexes.empty() ? std::vector<JetKey>{} : table->indexes[0].keys) {
                // -1: the file names no such column.
                FUZZ_CHECK(k.column >= -1 && k.column < static_cast<int>(table->columns.size()));
            }
            Carry carry(*table, version);
            while (decoder.nextRow(carry)) {
            }
        }
    } catch (const platform::RuntimeError& e) {
        FUZZ_CHECK(e.number() == 3049);
    }
    return 0;
}

}  // namespace fuzz_jet
