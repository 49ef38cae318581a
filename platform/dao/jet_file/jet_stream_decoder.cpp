/*
 * Turns a byte stream into tables, rows and relationships, pulling 64 KiB requests from the source
 * into buffer_ and reading forward from at_. The header is read once; each nextTable call finishes
 * any unread rows of the previous table, gathers relationship records and reads the next
 * definition, which nextRow then decodes rows against. A caller alternates nextTable with nextRow
 * until it returns false, and the relationships are complete only once nextTable returned nullopt.
 * Every malformed record ends in raiseDamaged, which does not return.
 */
#include "platform/dao/jet_file/jet_stream_decoder.h"

#include "platform/dao/engine_errors.h"
#include "platform/dao/jet_file/jet_stream.h"
#include "platform/runtime/error.h"

namespace platform::dao::jet {

namespace {

constexpr qsizetype kRead = 1 << 16;
// Texts longer than this many bytes count as damage, which also caps what bytes allocates for a
// name.
constexpr std::uint32_t kMaxName = 1024;
// Jet holds at most 255 fields in a table.
constexpr size_t kMaxColumns = 256;

}  // namespace

// Every decoding failure goes through here, so callers see the one NotDatabase error with the
// detail in parentheses.
void raiseDamaged(const QString& what) {
    raiseError(eng::NotDatabase,
               QStringLiteral("The Jet database cannot be read: it is damaged (%1).").arg(what),
               QStringLiteral("DAO"));
}

JetStreamDecoder::JetStreamDecoder(ByteSource source) : source_(std::move(source)) {}

// Refills only once the buffer is used up, so on return at_ always indexes a byte; a source
// yielding zero or a negative count raises damage instead of leaving an empty buffer.
void JetStreamDecoder::fill() {
    if (at_ < buffer_.size()) {
        return;
    }
    buffer_.resize(kRead);
    const qsizetype n = source_(buffer_.data(), kRead);
    buffer_.resize(n > 0 ? n : 0);
    at_ = 0;
    if (buffer_.isEmpty()) {
        raiseDamaged(QStringLiteral("the file ends early"));
    }
}

char JetStreamDecoder::peek() {
    fill();
    return buffer_[at_];
}

char JetStreamDecoder::take() {
    fill();
    return buffer_[at_++];
}

std::uint8_t JetStreamDecoder::u8() { return static_cast<std::uint8_t>(take()); }

std::uint16_t JetStreamDecoder::u16() {
    // The low byte is read in its own statement because the operands of | are unsequenced, so two
    // reads in one expression could come in either order.
    const std::uint16_t lo = u8();
    return static_cast<std::uint16_t>(lo | (u8() << 8));
}

std::uint32_t JetStreamDecoder::u32() {
    const std::uint32_t lo = u16();
    return lo | (static_cast<std::uint32_t>(u16()) << 16);
}

// Copies across refills; for example, length 70000 with 1000 bytes buffered takes 1000, refills,
// then takes the remaining 69000.
QByteArray JetStreamDecoder::bytes(std::uint32_t limit) {
    const std::uint32_t n = u32();
    // Checked before reserve, so a forged length can allocate no more than the limit.
    if (n > limit) {
        raiseDamaged(QStringLiteral("a value of %1 bytes").arg(n));
    }
    QByteArray out;
    out.reserve(static_cast<qsizetype>(n));
    while (out.size() < static_cast<qsizetype>(n)) {
        fill();
        const qsizetype take = std::min(buffer_.size() - at_, static_cast<qsizetype>(n) - out.size());
        out.append(buffer_.constData() + at_, take);
        at_ += take;
    }
    return out;
}

QString JetStreamDecoder::text() { return QString::fromUtf8(bytes(kMaxName)); }

int JetStreamDecoder::version() {
    if (version_ == 0) {
        if (take() != tag::File) {
            raiseDamaged(QStringLiteral("no file header"));
        }
        version_ = u8();
        if (version_ != 3 && version_ != 4) {
            raiseDamaged(QStringLiteral("format %1").arg(version_));
        }
    }
    return version_;
}

// Calling version first consumes the header before any table, even when the caller never asked for
// it.
std::optional<JetTable> JetStreamDecoder::nextTable() {
    version();
    // nextRow clears table_ at the first record that is not a row, so this drains whatever rows
    // the caller left unread.
    while (table_) {
        // Rows the caller did not want are read past.
        struct Skip : JetRowSink {
            void nullValue(int) override {}
            void shortValue(int, QByteArrayView) override {}
            void beginLong(int, std::uint32_t) override {}
            void longPiece(QByteArrayView) override {}
            void endLong() override {}
            void endRow() override {}
        } skip;
        if (!nextRow(skip)) {
            break;
        }
    }
    // Once a relationship was seen, a further table is treated as damage by the check below.
    char t = take();
    while (t == tag::Relationship) {
        relationship();
        t = take();
    }
    if (t == tag::Done) {
        return std::nullopt;
    }
    if (t != tag::Table || !relationships_.empty()) {
        raiseDamaged(QStringLiteral("a table expected"));
    }
    JetTable table;
    table.name = text();
    table.declaredRows = u32();
    while (peek() == tag::Column) {
        take();
        if (table.columns.size() == kMaxColumns) {
            raiseDamaged(QStringLiteral("table %1 with more columns than Jet holds").arg(table.name));
        }
        table.columns.push_back(column());
        // Numbers must be unique because index keys find their column by number; the pairwise
        // check stays small with at most 256 columns.
        for (size_t c = 0; c + 1 < table.columns.size(); ++c) {
            if (table.columns[c].number == table.columns.back().number) {
                raiseDamaged(QStringLiteral("two columns numbered %1 in table %2")
                                 .arg(table.columns.back().number)
                                 .arg(table.name));
            }
        }
    }
    while (peek() == tag::Index) {
        take();
        table.indexes.push_back(index(table));
    }
    if (table.columns.empty()) {
        raiseDamaged(QStringLiteral("table %1 without columns").arg(table.name));
    }
    table_ = table;
    return table;
}

JetColumn JetStreamDecoder::column() {
    JetColumn c;
    c.name = text();
    c.number = u16();
    c.type = u8();
    c.size = static_cast<int>(std::min<std::uint32_t>(u32(), kMaxShortValue));
    c.required = u8() != 0;
    c.precision = u8();
    c.scale = u8();
    return c;
}

// An index names its columns by number; a number no column has leaves its key without a
// column, and the index is not carried.
JetIndex JetStreamDecoder::index(const JetTable& table) {
    JetIndex x;
    x.name = text();
    x.primary = u8() != 0;
    x.flags = u8();
    const int keys = u8();
    for (int k = 0; k < keys; ++k) {
        const int number = u16();
        JetKey key;
        key.column = -1;
        for (size_t c = 0; c < table.columns.size(); ++c) {
            if (table.columns[c].number == number) {
                key.column = static_cast<int>(c);
            }
        }
        key.descending = u8() != 0;
        x.keys.push_back(key);
    }
    return x;
}

// The file lists a relationship once for each pair of its columns: each is kept once.
void JetStreamDecoder::relationship() {
    JetRelationship r;
    r.name = text();
    r.table = text();
    r.referencedTable = text();
    // Duplicates are recognised by name alone, and the first record's tables are the ones kept.
    for (const JetRelationship& known : relationships_) {
        if (known.name == r.name) {
            return;
        }
    }
    relationships_.push_back(r);
}

bool JetStreamDecoder::nextRow(JetRowSink& sink) {
    // The tag that is not a row stays unconsumed, so the next nextTable call reads it.
    if (!table_ || peek() != tag::Row) {
        table_.reset();
        return false;
    }
    take();
    const int columns = static_cast<int>(table_->columns.size());
    // A row carries exactly one value per column, in column order, with no count of its own.
    for (int c = 0; c < columns; ++c) {
        switch (take()) {
            case tag::Null:
                sink.nullValue(c);
                break;
            case tag::Value:
                sink.shortValue(c, bytes(kMaxShortValue));
                break;
            case tag::Long: {
                // The declared length is passed on as it stands; each piece is checked only
                // against kMaxPiece.
                sink.beginLong(c, u32());
                while (peek() == tag::Piece) {
                    take();
                    sink.longPiece(bytes(kMaxPiece));
                }
                if (take() != tag::LongEnd) {
                    raiseDamaged(QStringLiteral("a long value not ended"));
                }
                sink.endLong();
                break;
            }
            default:
                raiseDamaged(QStringLiteral("a value expected"));
        }
    }
    sink.endRow();
    return true;
}

}  // namespace platform::dao::jet
