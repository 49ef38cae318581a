#pragma once
// A value of any of the platform's data types, as database fields and loosely typed arguments
// carry them. It holds the value as stored; the conversions live in conversions.h.
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/runtime/currency.h"
#include "platform/runtime/date_value.h"

namespace platform {

// The platform's type codes, as VarType reports them.
enum VbVarType : std::int16_t {
    vbEmpty = 0,
    vbNull = 1,
    vbInteger = 2,
    vbLong = 3,
    vbSingle = 4,
    vbDouble = 5,
    vbCurrency = 6,
    vbDate = 7,
    vbString = 8,
    vbObject = 9,
    vbBoolean = 11,
    vbByte = 17,
};

class Variant {
public:
    Variant() = default;  // Empty
    static Variant null();
    // An object reference; an empty pointer is the reference that is not set (Nothing).
    static Variant object(std::shared_ptr<void> ref);

    Variant(bool b) : type_(vbBoolean) { value_.b = b; }
    Variant(std::uint8_t v) : type_(vbByte) { value_.byte = v; }
    Variant(std::int16_t v) : type_(vbInteger) { value_.i16 = v; }
    Variant(std::int32_t v) : type_(vbLong) { value_.i32 = v; }
    Variant(float v) : type_(vbSingle) { value_.f = v; }
    Variant(double v) : type_(vbDouble) { value_.d = v; }
    Variant(Currency v) : type_(vbCurrency) { value_.cur = v.scaled; }
    Variant(Date v) : type_(vbDate) { value_.d = v.serial; }
    Variant(QString s) : type_(vbString), text_(std::move(s)) {}
    Variant(const char* utf8) : Variant(QString::fromUtf8(utf8)) {}

    VbVarType type() const { return type_; }
    bool isNull() const { return type_ == vbNull; }
    bool isEmpty() const { return type_ == vbEmpty; }
    bool isString() const { return type_ == vbString; }

    // The stored value; each is meant only for a Variant of that type.
    bool asBool() const { return value_.b; }
    std::uint8_t asByte() const { return value_.byte; }
    std::int16_t asInteger() const { return value_.i16; }
    std::int32_t asLong() const { return value_.i32; }
    float asSingle() const { return value_.f; }
    double asDouble() const { return value_.d; }
    Currency asCurrency() const { return Currency::fromScaled(value_.cur); }
    Date asDate() const { return Date{value_.d}; }
    const QString& asString() const { return text_; }
    const std::shared_ptr<void>& asObject() const { return object_; }

private:
    VbVarType type_ = vbEmpty;
    union {
        bool b;
        std::uint8_t byte;
        std::int16_t i16;
        std::int32_t i32;
        float f;
        double d;
        std::int64_t cur;
    } value_{};
    QString text_;
    std::shared_ptr<void> object_;
};

inline VbVarType VarType(const Variant& v) {
    return v.type();
}
inline bool IsNull(const Variant& v) {
    return v.isNull();
}
inline bool IsEmpty(const Variant& v) {
    return v.isEmpty();
}

}  // namespace platform
