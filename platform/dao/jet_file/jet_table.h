#pragma once
// A user table of a Jet database as the reader hands it over: its columns in order, with
// Jet's type codes and sizes as the file holds them, and its primary key and indexes.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::dao::jet {

struct JetColumn {
    QString name;
    int type = 0;  // Jet's code (jet_stream.h, namespace jt)
    int size = 0;  // in bytes, as the file holds it (Jet 4 text: two per character)
    bool required = false;
    int precision = 0;  // decimals only
    int scale = 0;
    int number = 0;  // Jet's own, with gaps where fields were deleted
};

struct JetKey {
    int column = 0;  // position in the table's columns, -1 when the file names no such column
    bool descending = false;
};

struct JetIndex {
    QString name;
    bool primary = false;
    std::uint8_t flags = 0;  // kIndexUnique, kIndexIgnoreNulls, kIndexRequired
    std::vector<JetKey> keys;
};

struct JetTable {
    QString name;
    std::uint32_t declaredRows = 0;
    std::vector<JetColumn> columns;
    std::vector<JetIndex> indexes;
};

// A relationship between two tables; the file lists one entry per pair of columns.
struct JetRelationship {
    QString name;
    QString table;
    QString referencedTable;
};

// Receives the values of one row, in column order. A long value (memo, OLE) comes in pieces,
// so that none has to be whole in memory.
class JetRowSink {
  public:
    virtual ~JetRowSink() = default;
    virtual void nullValue(int column) = 0;
    virtual void shortValue(int column, QByteArrayView raw) = 0;
    virtual void beginLong(int column, std::uint32_t declaredLength) = 0;
    virtual void longPiece(QByteArrayView piece) = 0;
    virtual void endLong() = 0;
    virtual void endRow() = 0;
};

// Hands over a Jet database's tables one at a time, each followed by its rows: the reader
// process's stream as it arrives, or the same stream from anywhere else.
class JetTableSource {
  public:
    virtual ~JetTableSource() = default;
    virtual int version() = 0;  // 3 or 4
    // The next table's definition; nullopt once everything was read.
    virtual std::optional<JetTable> nextTable() = 0;
    // The next row of the table last returned, to sink; false after its last row.
    virtual bool nextRow(JetRowSink& sink) = 0;
    // Once nextTable said everything was read: the relationships between the tables.
    virtual const std::vector<JetRelationship>& relationships() const = 0;
    // Checks that the source ended well.
    virtual void finish() {}
};

}  // namespace platform::dao::jet
