#pragma once
// A user table of a Jet database as the reader hands it over: its columns in order, with
// Jet's type codes and sizes as the file holds them, and its primary key and indexes.
#include <QString>
#include <cstdint>
#include <vector>

namespace platform::dao::jet {

struct JetColumn {
    QString name;
    int type = 0;  // Jet's code (jet_stream.h, namespace jt)
    int size = 0;  // in bytes, as the file holds it (Jet 4 text: two per character)
    bool required = false;
    int precision = 0;  // decimals only
    int scale = 0;
};

struct JetKey {
    int column = 0;  // position in the table's columns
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

}  // namespace platform::dao::jet
