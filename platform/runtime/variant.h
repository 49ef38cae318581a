#pragma once
// A value of any of the platform's data types, as database fields and loosely typed arguments
// carry them. It holds the value as stored; the conversions live in conversions.h.
#include <QString>
#include <cstdint>
#include <iterator>
#include <memory>
#include <variant>

#include "platform/runtime/currency.h"
#include "platform/runtime/date_value.h"
#include "platform/runtime/error.h"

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

    Variant(bool b) : value_(b) {}
    Variant(std::uint8_t v) : value_(v) {}
    Variant(std::int16_t v) : value_(v) {}
    Variant(std::int32_t v) : value_(v) {}
    Variant(float v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(Currency v) : value_(v) {}
    Variant(Date v) : value_(v) {}
    Variant(QString s) : value_(std::move(s)) {}
    Variant(const char* utf8) : Variant(QString::fromUtf8(utf8)) {}

    VbVarType type() const { return kTypes[value_.index()]; }
    bool isNull() const { return type() == vbNull; }
    bool isEmpty() const { return type() == vbEmpty; }
    bool isString() const { return type() == vbString; }

    // The stored value, for a Variant of that type only: any other type raises 13 (Type
    // mismatch) rather than reading another type's bytes. The conversions live in conversions.h.
    bool asBool() const { return held<bool>(); }
    std::uint8_t asByte() const { return held<std::uint8_t>(); }
    std::int16_t asInteger() const { return held<std::int16_t>(); }
    std::int32_t asLong() const { return held<std::int32_t>(); }
    float asSingle() const { return held<float>(); }
    double asDouble() const { return held<double>(); }
    Currency asCurrency() const { return held<Currency>(); }
    Date asDate() const { return held<Date>(); }
    const QString& asString() const { return held<QString>(); }
    const std::shared_ptr<void>& asObject() const { return held<std::shared_ptr<void>>(); }

  private:
    struct NullValue {};
    // The alternatives in the order of kTypes.
    using Value =
        std::variant<std::monostate, NullValue, bool, std::uint8_t, std::int16_t, std::int32_t,
                     float, double, Currency, Date, QString, std::shared_ptr<void>>;
    static constexpr VbVarType kTypes[] = {vbEmpty,    vbNull, vbBoolean, vbByte,
                                           vbInteger,  vbLong, vbSingle,  vbDouble,
                                           vbCurrency, vbDate, vbString,  vbObject};
    static_assert(std::size(kTypes) == std::variant_size_v<Value>,
                  "every alternative of a Variant needs its type code");

    template <typename T>
    const T& held() const {
        if (const T* v = std::get_if<T>(&value_)) {
            return *v;
        }
        raiseError(err::TypeMismatch);
    }

    Value value_;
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
