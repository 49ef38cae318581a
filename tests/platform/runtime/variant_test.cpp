// A Variant gives its value back only as the type it holds: any other accessor raises 13 (Type
// mismatch) instead of reading another type's bytes.
#include "platform/runtime/variant.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/conversions.h"
#include "tests/platform/runtime/runtime_test_support.h"

using namespace platform;
using runtime_test::errorOf;

namespace {

// One row of the table: the name that becomes the test's name, the stored value, and the VbVarType
// that type() must report for it.
struct Held {
    const char* name;
    Variant value;
    VbVarType type;
};

// Each accessor with the type it is meant for.
const std::vector<std::pair<VbVarType, std::function<void(const Variant&)>>> kAccessors = {
    {vbBoolean, [](const Variant& v) { v.asBool(); }},
    {vbByte, [](const Variant& v) { v.asByte(); }},
    {vbInteger, [](const Variant& v) { v.asInteger(); }},
    {vbLong, [](const Variant& v) { v.asLong(); }},
    {vbSingle, [](const Variant& v) { v.asSingle(); }},
    {vbDouble, [](const Variant& v) { v.asDouble(); }},
    {vbCurrency, [](const Variant& v) { v.asCurrency(); }},
    {vbDate, [](const Variant& v) { v.asDate(); }},
    {vbString, [](const Variant& v) { v.asString(); }},
    {vbObject, [](const Variant& v) { v.asObject(); }},
};

class VariantAccess : public ::testing::TestWithParam<Held> {};

// For each row, the accessor of the held type must return and all others must raise TypeMismatch;
// Empty and Null match none of the ten accessors, so every accessor raises for them.
TEST_P(VariantAccess, OnlyTheHeldTypeReadsBackEveryOtherRaisesTypeMismatch) {
    const Held& h = GetParam();
    EXPECT_EQ(h.value.type(), h.type);
    // A named pair, not a structured binding: clang before 16 cannot capture those.
    for (const auto& accessor : kAccessors) {
        const VbVarType type = accessor.first;
        SCOPED_TRACE(static_cast<int>(type));
        // errorOf gives the number of a RuntimeError the accessor throws, or nothing when it
        // returns normally.
        const auto error = errorOf([&] { accessor.second(h.value); });
        if (type == h.type) {
            EXPECT_EQ(error, std::nullopt);
        } else {
            EXPECT_EQ(error, err::TypeMismatch);
        }
    }
}

// The name lambda labels each instance by its row, so a failure shows the row name, such as
// Double, at the end of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Table, VariantAccess,
    ::testing::Values(Held{"Empty", Variant(), vbEmpty}, Held{"Null", Variant::null(), vbNull},
                      Held{"Boolean", Variant(true), vbBoolean},
                      Held{"Byte", Variant(std::uint8_t{200}), vbByte},
                      Held{"Integer", Variant(std::int16_t{-2}), vbInteger},
                      Held{"Long", Variant(std::int32_t{70000}), vbLong},
                      Held{"Single", Variant(1.5f), vbSingle}, Held{"Double", Variant(2.5), vbDouble},
                      Held{"Currency", Variant(Currency::fromScaled(12345)), vbCurrency},
                      Held{"Date", Variant(Date{36526.5}), vbDate},
                      Held{"String", Variant("text"), vbString},
                      Held{"Object", Variant::object(nullptr), vbObject}),
    [](const auto& info) { return std::string(info.param.name); });

// Each accessor gives back exactly the value stored, including a negative Integer and a Long above
// the Integer range.
TEST(Variant, ValuesReadBackAsStored) {
    EXPECT_EQ(Variant(std::int16_t{-2}).asInteger(), -2);
    EXPECT_EQ(Variant(std::int32_t{70000}).asLong(), 70000);
    EXPECT_EQ(Variant(Currency::fromScaled(12345)).asCurrency().scaled, 12345);
    EXPECT_EQ(Variant(Date{36526.5}).asDate().serial, 36526.5);
    EXPECT_EQ(Variant("text").asString(), "text");
    // EXPECT_EQ on shared_ptr compares the pointers, so this checks that asObject hands back the
    // same object, not a copy holding 7.
    const auto ref = std::make_shared<int>(7);
    EXPECT_EQ(Variant::object(ref).asObject(), ref);
}

// A date converts by its serial number, not by reading it as a Double.
TEST(Variant, DatesConvertToNumbersThroughTheirSerial) {
    // 36526.75 becomes 365267500 ten-thousandths as Currency, and as a Long it rounds to 36527,
    // the .75 rounding up.
    const Variant date(Date{36526.75});
    EXPECT_EQ(CDbl(date), 36526.75);
    EXPECT_EQ(CCur(date).scaled, 365267500);
    EXPECT_EQ(CLng(date), 36527);
}

}  // namespace
