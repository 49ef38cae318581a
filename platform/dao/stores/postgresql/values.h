#pragma once
// The engine's storage values (null, whole number, double, text, bytes) as the server's values:
// parameters go in the server's binary forms, results come back by their column's type.
#include <QByteArray>
#include <QVariant>

namespace platform::dao::postgresql {

using TypeId = unsigned int;

namespace type {
inline constexpr TypeId Unknown = 0;
inline constexpr TypeId Bool = 16;
inline constexpr TypeId Bytea = 17;
inline constexpr TypeId Int8 = 20;
inline constexpr TypeId Int2 = 21;
inline constexpr TypeId Int4 = 23;
inline constexpr TypeId Text = 25;
inline constexpr TypeId Oid = 26;
inline constexpr TypeId Float4 = 700;
inline constexpr TypeId Float8 = 701;
inline constexpr TypeId Varchar = 1043;
inline constexpr TypeId Numeric = 1700;
}  // namespace type

// The type a value is sent as when the statement leaves it open; Unknown for null, so that the
// server takes the type the statement gives the place.
TypeId naturalType(const QVariant& value);

// The binary form of value as a parameter of type; false when the value has no such form
// (the statement must then be prepared again for the value's own type).
bool encodeParameter(const QVariant& value, TypeId type, QByteArray* out);

// A result value in the server's text form as the storage value of its column's type.
QVariant decodeResult(const char* text, int length, TypeId type);

}  // namespace platform::dao::postgresql
