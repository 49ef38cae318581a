/*
 * Gives the server store's long values a read path and a write path. Reading fetches the whole
 * column value once, as UTF-8 bytes when the server sends text, and serves slices of it from
 * memory. Writing reads only the stored byte length and whether the column is text, then appends
 * each piece with an UPDATE that concatenates it onto the stored value. Writes must arrive in
 * order at the end, and text pieces are cut back to whole UTF-8 characters.
 */
#include "platform/dao/stores/postgresql/pg_long_value.h"

#include "platform/dao/engine_errors.h"
#include "platform/dao/stores/postgresql/pg_connection.h"

namespace platform::dao {

namespace {

// The length of the whole characters at the start of utf8 (a piece may end inside one).
qsizetype wholeCharacters(const QByteArray& utf8) {
    qsizetype end = utf8.size();
    // Looks back at most three bytes, since a lead byte has at most three followers. Example: "a",
    // 0xE2, 0x82: 0x82 is skipped, 0xE2 needs 3 bytes but only 2 are present, so end is size-2 and
    // only "a" stays.
    for (qsizetype back = 1; back <= 3 && back <= utf8.size(); ++back) {
        const auto c = static_cast<unsigned char>(utf8[utf8.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue;  // a continuation byte: look further back for the lead byte
        const int need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (need > back)
            end = utf8.size() - back;
        break;
    }
    return end;
}

}  // namespace

PgLongValue::PgLongValue(PgConnection& connection, const QString& table, const QString& column,
                         qint64 rowKey, bool write)
    : connection_(connection), rowKey_(rowKey) {
    const Dialect& dialect = connection.dialect();
    const QString where =
        QStringLiteral(" FROM %1 WHERE %2=?").arg(dialect.quoteIdent(table), dialect.rowKey());
    const QString quoted = dialect.quoteIdent(column);
    // Kept prepared: a copy opens a long value of every row, and a statement prepared anew
    // costs the server three more round trips each time.
    auto s = connection.cached(
        write ? QStringLiteral("SELECT coalesce(octet_length(%1), 0), "
                               "pg_typeof(%1) = 'text'::regtype")
                        .arg(quoted) +
                    where
              : QStringLiteral("SELECT %1").arg(quoted) + where);
    s->bind(1, rowKey);
    // No row with the key raises RecordDeleted.
    if (!s->step())
        raiseEngine(eng::RecordDeleted);
    if (write) {
        // coalesce counts a NULL column as zero bytes, so the first write must come at offset 0.
        size_ = s->columnInt(0);
        text_ = s->columnInt(1) != 0;
        // The first parameter stands in for a NULL column, because NULL || piece would stay NULL.
        append_ = QStringLiteral("UPDATE %1 SET %2 = coalesce(%2, ?) || ? WHERE %3=?")
                      .arg(dialect.quoteIdent(table), quoted, dialect.rowKey());
        return;
    }
    const QVariant value = s->column(0);
    // Text is kept as UTF-8 bytes, so offsets and size_ are bytes, like octet_length on the write
    // side.
    value_ = value.metaType().id() == QMetaType::QString ? value.toString().toUtf8()
                                                         : value.toByteArray();
    size_ = value_.size();
}

bool PgLongValue::read(qint64 offset, qint64 length, QByteArray* out) {
    *out = value_.mid(offset, length);
    return true;
}

void PgLongValue::write(const QByteArray& data, qint64 offset) {
    // Only appends are allowed. Example: 10 bytes stored and 1 byte held back means the next write
    // must start at 11.
    if (offset != size_ + unfinished_.size())
        raiseEngine(eng::InvalidOperation);
    QByteArray piece = unfinished_ + data;
    unfinished_.clear();
    if (text_) {
        const qsizetype whole = wholeCharacters(piece);
        unfinished_ = piece.mid(whole);
        piece.truncate(whole);
    }
    auto s = connection_.cached(append_);
    const QVariant value = text_ ? QVariant(QString::fromUtf8(piece)) : QVariant(piece);
    s->bind(1, text_ ? QVariant(QString(QLatin1String(""))) : QVariant(QByteArray("")));
    s->bind(2, value);
    s->bind(3, rowKey_);
    s->step();
    // Held-back bytes are not counted here, and the offset check adds them back.
    size_ += piece.size();
}

}  // namespace platform::dao
