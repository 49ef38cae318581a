// The dump of any bytes, wide and narrow, and of any text: its length follows from the byte
// count alone, every full line ends in CR LF and the last partial line has none.
#include <QString>

#include "tests/fuzz/data/fuzz_targets.h"
#include "tests/fuzz/fuzz_check.h"
#include "utilities/library/data/hex_dump.h"

namespace fuzz_data {

namespace {

qsizetype expectedLength(std::size_t bytes, bool wide) {
    const std::size_t line = wide ? 16 : 8;
    const qsizetype fullLine = wide ? 50 + 1 + 16 + 2 : 25 + 1 + 8 + 2;
    const qsizetype lastHex = wide ? 53 : 26;
    const std::size_t rest = bytes % line;
    return static_cast<qsizetype>(bytes / line) * fullLine +
           (rest == 0 ? 0 : lastHex + static_cast<qsizetype>(rest));
}

void checkDump(const utilities::ByteBuffer& bytes, bool wide) {
    const QString dump = utilities::strHexDump(bytes, platform::toBoolean(wide));
    FUZZ_CHECK(dump.size() == expectedLength(bytes.size(), wide));
    const std::size_t line = wide ? 16 : 8;
    FUZZ_CHECK(dump.count(QStringLiteral("\r\n")) == static_cast<qsizetype>(bytes.size() / line));
    FUZZ_CHECK(bytes.size() % line != 0 || dump.isEmpty() || dump.endsWith(QStringLiteral("\r\n")));
}

}  // namespace

int fuzzHexDump(const std::uint8_t* data, std::size_t size) {
    const utilities::ByteBuffer bytes(data, data + size);
    checkDump(bytes, true);
    checkDump(bytes, false);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString stored = utilities::strHexDumpText(text);
    FUZZ_CHECK(stored.size() == expectedLength(static_cast<std::size_t>(text.size()) * 2, true));
    (void)utilities::strHexDumpAnsi(text, platform::vbFalse);
    return 0;
}

}  // namespace fuzz_data
