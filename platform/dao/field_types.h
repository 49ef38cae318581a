#pragma once
// The engine's field types: codes 1 to 12, their sizes, how each is declared in SQLite and how a
// value becomes what is stored (and back) without loss.
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/runtime/variant.h"

namespace platform::dao {

enum FieldType : int {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbBinary = 9,
    dbText = 10,
    dbLongBinary = 11,
    dbMemo = 12,
};

bool isValidType(int type);
bool isLongType(int type);
// Size of a field of this type; for Text and Binary the given size, or its default when 0.
int fieldSize(int type, int size);
// The type named in Jet-style DDL (TEXT, SHORT, LONG, CURRENCY ...), or nullopt.
std::optional<int> typeFromDdlName(const QString& name);

// A value as stored for a field, through the platform's conversions: 13 when it is not of the
// type, 6 when out of range, 3163 when longer than the field allows. Null and Empty store Null.
// Binary fields take text as bytes: one byte per character when every character fits in one,
// UTF-8 otherwise.
QVariant toStorage(int type, int size, const QString& fieldName, const Variant& value);
// A stored value as the field reads it; binary values read as text of one character per byte.
Variant fromStorage(int type, const QVariant& stored);
// The bytes of a value as GetChunk and FieldSize count them.
QByteArray storedBytes(const QVariant& stored);

}  // namespace platform::dao
