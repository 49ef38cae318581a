/*
 * Tests the runtime's conversions on Variant values. The whole-number conversions round halves to
 * even and raise Overflow outside their range, and text is read in the user's locale. CStr, Val,
 * IsNumeric, IsDate, CDate, Fix and Int each follow fixed rules per input type. checkWhole runs a
 * table of cases under en_US, catches any raised error through errorOf, and compares either its
 * number or the result.
 */
#include "platform/runtime/conversions.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/platform/runtime/runtime_test_support.h"

using namespace platform;
using runtime_test::errorOf;
using runtime_test::LocaleScope;

namespace {

// One row of a whole-number table; why names the case in the failure trace.
struct WholeCase {
    const char* why;
    Variant input;
    std::int64_t expected;  // when no error
    std::int32_t error;     // 0 when the conversion succeeds
};

// When an error is expected, only its number is compared and the result is ignored; otherwise the
// conversion must raise nothing and return expected.
void checkWhole(const std::vector<WholeCase>& cases,
                const std::function<std::int64_t(const Variant&)>& convert) {
    const LocaleScope locale("en_US");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::int64_t result = 0;
        const auto error = errorOf([&] { result = convert(c.input); });
        if (c.error != 0) {
            EXPECT_EQ(error, c.error);
        } else {
            // ASSERT returns from checkWhole, so an unexpected error also ends all cases after it.
            ASSERT_EQ(error, std::nullopt);
            EXPECT_EQ(result, c.expected);
        }
    }
}

}  // namespace

TEST(Conversions, CIntRoundsHalvesToEvenAndGuardsItsRange) {
    // CInt's range is -32768 to 32767. 32767.5 rounds to the even 32768 and overflows, while
    // -32768.5 rounds to the even -32768 and fits. Text is rounded from its exact digits, so
    // 2.50000000000000000001 goes up to 3, though as a double it would be 2.5. Date serial 35424
    // is past 32767, so it overflows.
    checkWhole(
        {
            {"2.5 to even below", 2.5, 2, 0},
            {"3.5 to even above", 3.5, 4, 0},
            {"-2.5 to even", -2.5, -2, 0},
            {"-3.5 to even", -3.5, -4, 0},
            {"12.6 nearest", 12.6, 13, 0},
            {"0.5 to zero", 0.5, 0, 0},
            {"32767.5 rounds out of range", 32767.5, 0, err::Overflow},
            {"32766.5 stays", 32766.5, 32766, 0},
            {"-32768.5 rounds to the even bound", -32768.5, -32768, 0},
            {"-32769 out of range", -32769.0, 0, err::Overflow},
            {"40000 out of range", std::int32_t{40000}, 0, err::Overflow},
            {"text half to even", "2.5", 2, 0},
            {"text rounds exactly, beyond a double's digits", "2.50000000000000000001", 3, 0},
            {"text out of range", "32767.5", 0, err::Overflow},
            {"blanks around and plus sign", "  +7  ", 7, 0},
            {"minus sign", "-7", -7, 0},
            {"exponent", "1.5e3", 1500, 0},
            {"D exponent", "1D2", 100, 0},
            {"thousands separator", "1,234", 1234, 0},
            {"hexadecimal is 16-bit two's complement", "&HFFFF", -1, 0},
            {"hexadecimal beyond 16 bits", "&H10000", 0, err::Overflow},
            {"octal", "&O17", 15, 0},
            {"letters", "abc", 0, err::TypeMismatch},
            {"empty text", "", 0, err::TypeMismatch},
            {"blank text", "   ", 0, err::TypeMismatch},
            {"number then letters", "12abc", 0, err::TypeMismatch},
            {"exponent without digits", "1e", 0, err::TypeMismatch},
            {"point alone", ".", 0, err::TypeMismatch},
            {"inner blank", "1 2", 0, err::TypeMismatch},
            {"two points", "1.2.3", 0, err::TypeMismatch},
            {"True is -1", true, -1, 0},
            {"Empty is 0", Variant(), 0, 0},
            {"Null", Variant::null(), 0, err::InvalidUseOfNull},
            {"currency half to even", Currency::fromScaled(25000), 2, 0},
            {"currency -3.5", Currency::fromScaled(-35000), -4, 0},
            {"date serial", Date{2.5}, 2, 0},
            {"a date beyond the range", Date{35424.0}, 0, err::Overflow},
            {"object", Variant::object(nullptr), 0, err::TypeMismatch},
        },
        [](const Variant& v) { return CInt(v); });
}

TEST(Conversions, CLngRoundsHalvesToEvenAndGuardsItsRange) {
    // The same halves rule at CLng's 32-bit bounds. 2147483647.5 rounds to the even 2147483648 and
    // overflows. Eight hex digits are 32-bit two's complement, so &HFFFFFFFF is -1, and nine
    // digits overflow. 1e-300 rounds to 0.
    checkWhole(
        {
            {"2147483647.5 rounds out of range", 2147483647.5, 0, err::Overflow},
            {"2147483646.5 stays", 2147483646.5, 2147483646, 0},
            {"-2147483648.5 rounds to the even bound", -2147483648.5, -2147483648LL, 0},
            {"text at the edge", "2147483647.5", 0, err::Overflow},
            {"negative text at the edge", "-2147483648.5", -2147483648LL, 0},
            {"40000 fits", "40000", 40000, 0},
            {"hexadecimal is 32-bit", "&HFFFF", 65535, 0},
            {"eight hexadecimal digits", "&HFFFFFFFF", -1, 0},
            {"nine hexadecimal digits", "&H100000000", 0, err::Overflow},
            {"huge text", "1e300", 0, err::Overflow},
            {"tiny text", "1e-300", 0, 0},
        },
        [](const Variant& v) { return CLng(v); });
}

TEST(Conversions, CByteTakesZeroTo255) {
    // Only 0 to 255 fit. -0.5 rounds to the even 0 and fits, but True, which is -1, overflows.
    checkWhole(
        {
            {"255", "255", 255, 0},
            {"254.5 to even", 254.5, 254, 0},
            {"255.5 rounds out of range", 255.5, 0, err::Overflow},
            {"-0.5 rounds to zero", -0.5, 0, 0},
            {"-1", std::int16_t{-1}, 0, err::Overflow},
            {"300", "300", 0, err::Overflow},
            {"&HFF", "&HFF", 255, 0},
            {"True is -1, out of range", true, 0, err::Overflow},
        },
        [](const Variant& v) { return CByte(v); });
}

TEST(Conversions, TextIsReadInTheUsersLocale) {
    struct Case {
        const char* locale;
        const char* text;
        double expected;
    };
    // The locale decides which of point and comma is the decimal and which the thousands
    // separator. In de_DE "1.5" is 15, because the point is a separator and separators are dropped
    // wherever they stand. The narrow no-break space groups thousands in fr_FR, and the minus sign
    // U+2212 reads as minus in sv_SE.
    const Case cases[] = {
        {"en_GB", "1,234.5", 1234.5},
        {"en_GB", "1,5", 15},  // thousands separators are not checked for position
        {"de_DE", "1.234,5", 1234.5},
        {"de_DE", "1,5", 1.5},
        {"de_DE", "1.5", 15},
        {"de_DE", " -2,5e1 ", -25},
        {"fr_FR", "1\u202F234,5", 1234.5},
        {"sv_SE", "\u22125", -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        const LocaleScope locale(c.locale);
        EXPECT_DOUBLE_EQ(CDbl(QString::fromUtf8(c.text)), c.expected);
    }
    const LocaleScope locale("de_DE");
    // Two commas make two decimal separators in de_DE, a type mismatch. CStr and CCur use the
    // comma too. CCur keeps four decimals scaled by 10000, so 0,1 is 1000.
    EXPECT_EQ(errorOf([] { CDbl("1,2,3"); }), err::TypeMismatch);
    EXPECT_EQ(CStr(1.5), "1,5");
    EXPECT_EQ(CCur("0,1").scaled, 1000);
}

TEST(Conversions, FloatingConversions) {
    const LocaleScope locale("en_US");
    EXPECT_EQ(CDbl("0.1"), 0.1);
    EXPECT_EQ(CDbl(true), -1.0);
    EXPECT_EQ(CDbl(Currency::fromScaled(12345)), 1.2345);
    // 1e400 overflows a double, but 1e-400 becomes zero without error. CSng overflows above its
    // own range whether the input is text or a double.
    EXPECT_EQ(errorOf([] { CDbl("1e400"); }), err::Overflow);
    EXPECT_EQ(CDbl("1e-400"), 0.0);
    EXPECT_EQ(errorOf([] { CDbl(Variant::null()); }), err::InvalidUseOfNull);
    EXPECT_EQ(CSng("1.5"), 1.5f);
    EXPECT_EQ(errorOf([] { CSng("1e39"); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CSng(1e39); }), err::Overflow);
}

TEST(Conversions, CBoolReadsTruthWordsAndNumbers) {
    const LocaleScope locale("en_US");
    // True and False words ignore case and surrounding blanks. Any non-zero number, even 0.5, is
    // True, Empty is False, and other words such as yes are a type mismatch.
    EXPECT_EQ(CBool("True"), vbTrue);
    EXPECT_EQ(CBool(" false "), vbFalse);
    EXPECT_EQ(CBool("1"), vbTrue);
    EXPECT_EQ(CBool("0"), vbFalse);
    EXPECT_EQ(CBool(0.5), vbTrue);
    EXPECT_EQ(CBool(Variant()), vbFalse);
    EXPECT_EQ(errorOf([] { CBool("yes"); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CBool(Variant::null()); }), err::InvalidUseOfNull);
}

TEST(Conversions, CStrWritesNumbersAsThePlatformPrintsThem) {
    const LocaleScope locale("en_US");
    // Doubles get up to 15 significant digits and singles 7. E notation with a signed two-digit
    // exponent starts at 1E+15 and below 0.0001. For example 12345678 as a single gives
    // 1.234568E+07, and 0.00001 gives 1E-05.
    const struct {
        Variant value;
        const char* text;
    } cases[] = {
        {1.5, "1.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {-2.5, "-2.5"},
        {100.0, "100"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e300, "1.5E+300"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.25e-7, "-1.25E-07"},
        {1.1f, "1.1"},
        {12345678.0f, "1.234568E+07"},
        {std::int16_t{-12}, "-12"},
        {std::uint8_t{200}, "200"},
        {Currency::fromScaled(15000), "1.5"},
        {Currency::fromScaled(-1), "-0.0001"},
        {true, "True"},
        {false, "False"},
        {Variant(), ""},
        {"text", "text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CStr(c.value), c.text);
    }
    EXPECT_EQ(errorOf([] { CStr(Variant::null()); }), err::InvalidUseOfNull);
}

TEST(Conversions, ValReadsTheLeadingNumberWithAPointInEveryLocale) {
    // Val ignores the locale and blanks anywhere and reads only up to the first character that
    // cannot continue a number, so a comma ends it. With &H, four hex digits are 16-bit two's
    // complement, so &HFFFF is -1, while &H10000 is 65536.
    const LocaleScope locale("de_DE");
    EXPECT_EQ(Val(u"  1 2 3"), 123);
    EXPECT_EQ(Val(u"1.5e3x"), 1500);
    EXPECT_EQ(Val(u"-  1 . 5"), -1.5);
    EXPECT_EQ(Val(u"1,5"), 1);
    EXPECT_EQ(Val(u".5"), 0.5);
    EXPECT_EQ(Val(u"1e"), 1);
    EXPECT_EQ(Val(u"abc"), 0);
    EXPECT_EQ(Val(u""), 0);
    EXPECT_EQ(Val(u"&HFFFF"), -1);
    EXPECT_EQ(Val(u"&H10000"), 65536);
    EXPECT_EQ(Val(u"&O17z"), 15);
    EXPECT_EQ(errorOf([] { Val(u"1e400"); }), err::Overflow);
}

TEST(Conversions, IsNumericAndIsDateTellWhatWouldConvert) {
    const LocaleScope locale("en_US");
    // IsNumeric is true for what a numeric conversion would take, including Empty and True, and
    // false for text that would overflow, for Null and for a Date. IsDate needs a Date or date
    // text; a number or numeric text is not a date.
    EXPECT_TRUE(IsNumeric(" 12 "));
    EXPECT_TRUE(IsNumeric("1e5"));
    EXPECT_TRUE(IsNumeric("&H1F"));
    EXPECT_TRUE(IsNumeric(Variant()));
    EXPECT_TRUE(IsNumeric(true));
    EXPECT_TRUE(IsNumeric(Currency{}));
    EXPECT_FALSE(IsNumeric(""));
    EXPECT_FALSE(IsNumeric("abc"));
    EXPECT_FALSE(IsNumeric("1e400"));
    EXPECT_FALSE(IsNumeric(Variant::null()));
    EXPECT_FALSE(IsNumeric(Date{1}));
    EXPECT_TRUE(IsDate(Date{1}));
    EXPECT_TRUE(IsDate("12/25/1996"));
    EXPECT_FALSE(IsDate(35424.0));
    EXPECT_FALSE(IsDate("35424"));
    EXPECT_FALSE(IsDate(Variant::null()));
}

TEST(Conversions, CDateTakesNumbersInRangeAndRecognisedText) {
    const LocaleScope locale("en_GB");
    // A serial in range is kept as it is. 25/12/1996 read in en_GB is serial 35424, and 31
    // February is a type mismatch rather than rolling over into March.
    EXPECT_EQ(CDate(35424.5).serial, 35424.5);
    EXPECT_EQ(CDate("25/12/1996").serial, 35424);
    EXPECT_EQ(CDate(Variant()).serial, 0);
    EXPECT_EQ(errorOf([] { CDate(1e7); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CDate(-657435.0); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CDate("31/02/1999"); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CDate(Variant::null()); }), err::InvalidUseOfNull);
}

TEST(Conversions, FixAndIntKeepTheTypeAndPassNull) {
    // Fix drops the fraction toward zero and Int rounds down, so Currency -1.5 gives -1 and -2
    // respectively. Both keep the Currency and Date types, pass Null through, and turn text into a
    // Double.
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_TRUE(IsNull(Fix(Variant::null())));
    const Variant currency = Int(Currency::fromScaled(-15000));
    EXPECT_EQ(VarType(currency), vbCurrency);
    EXPECT_EQ(currency.asCurrency().scaled, -20000);
    EXPECT_EQ(Fix(Currency::fromScaled(-15000)).asCurrency().scaled, -10000);
    const Variant day = Int(Date{35424.75});
    EXPECT_EQ(VarType(day), vbDate);
    EXPECT_EQ(day.asDate().serial, 35424);
    const LocaleScope locale("en_US");
    EXPECT_EQ(VarType(Fix("2.7")), vbDouble);
    EXPECT_EQ(Fix("2.7").asDouble(), 2);
}

TEST(Variant, TypeCodesAreThePlatformsNumbers) {
    // The type codes tested are 0 to 9, 11 and 17.
    EXPECT_EQ(VarType(Variant()), 0);
    EXPECT_EQ(VarType(Variant::null()), 1);
    EXPECT_EQ(VarType(std::int16_t{1}), 2);
    EXPECT_EQ(VarType(1), 3);
    EXPECT_EQ(VarType(1.0f), 4);
    EXPECT_EQ(VarType(1.0), 5);
    EXPECT_EQ(VarType(Currency{}), 6);
    EXPECT_EQ(VarType(Date{}), 7);
    EXPECT_EQ(VarType("x"), 8);
    EXPECT_EQ(VarType(Variant::object(nullptr)), 9);
    EXPECT_EQ(VarType(true), 11);
    EXPECT_EQ(VarType(std::uint8_t{1}), 17);
    EXPECT_TRUE(IsNull(Variant::null()));
    // IsEmpty is true for a default-constructed Variant but not for empty text.
    EXPECT_TRUE(IsEmpty(Variant()));
    EXPECT_FALSE(IsEmpty(""));
}
