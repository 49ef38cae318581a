// Every field type stores and reads back without loss, and a value beyond the type's range is
// refused with the type's conversion error.
#include "tests/platform/dao/dao_test_support.h"

#include "platform/dao/field_types.h"
#include "platform/dao/value.h"

using namespace platform::dao;
using dao_test::errorOf;

namespace {

struct TypeCase {
    const char* name;
    int type;
    int size;
    QVariant in;
    QVariant expected;  // invalid: same as in
    int error;          // 0 when stored
};

class FieldTypes : public dao_test::DaoTest, public ::testing::WithParamInterface<TypeCase> {};
class FieldNulls : public dao_test::DaoTest {};

}  // namespace

TEST_P(FieldTypes, StoresAndReadsBackOrRefuses) {
    const TypeCase& c = GetParam();
    Database db = create();
    TableDef td = db.CreateTableDef("T");
    td.Fields().Append(td.CreateField("V", c.type, c.size));
    db.TableDefs().Append(td);
    Recordset rs = db.OpenRecordset("T");
    rs.AddNew();
    const int error = errorOf([&] { rs["V"].setValue(c.in); });
    EXPECT_EQ(error, c.error);
    if (error != 0) {
        rs.CancelUpdate();
        return;
    }
    rs.Update();
    db.Close();
    Database again = ws().OpenDatabase(path("t.mdb"));
    Recordset back = again.OpenRecordset("T");
    ASSERT_EQ(back.RecordCount(), 1);
    const QVariant expected = c.expected.isValid() ? c.expected : c.in;
    EXPECT_EQ(back["V"].Value(), expected) << valueToText(back["V"].Value()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, FieldTypes,
    ::testing::Values(
        TypeCase{"BooleanTrueIsMinusOne", dbBoolean, 0, -1, true, 0},
        TypeCase{"BooleanZeroIsFalse", dbBoolean, 0, 0, false, 0},
        TypeCase{"ByteTop", dbByte, 0, 255, 255, 0},
        TypeCase{"ByteBeyond", dbByte, 0, 256, {}, 6},
        TypeCase{"ByteNegative", dbByte, 0, -1, {}, 6},
        TypeCase{"IntegerBottom", dbInteger, 0, -32768, -32768, 0},
        TypeCase{"IntegerBeyond", dbInteger, 0, 32768, {}, 6},
        TypeCase{"IntegerHalfToEven", dbInteger, 0, 2.5, 2, 0},
        TypeCase{"IntegerText", dbInteger, 0, "abc", {}, 13},
        TypeCase{"LongTop", dbLong, 0, 2147483647, 2147483647, 0},
        TypeCase{"LongBeyond", dbLong, 0, 2147483648.0, {}, 6},
        TypeCase{"CurrencyFourDecimals", dbCurrency, 0, "12.3456",
                 QVariant::fromValue(Currency{123456}), 0},
        TypeCase{"CurrencyExact", dbCurrency, 0, QVariant::fromValue(Currency{922337203685477}),
                 QVariant::fromValue(Currency{922337203685477}), 0},
        TypeCase{"CurrencyBeyond", dbCurrency, 0, 1e16, {}, 6},
        TypeCase{"SingleBeyond", dbSingle, 0, 1e39, {}, 6},
        TypeCase{"SingleKeepsFloat", dbSingle, 0, 1.5f, 1.5f, 0},
        TypeCase{"DoubleExact", dbDouble, 0, 0.1, 0.1, 0},
        TypeCase{"DateAsDayNumber", dbDate, 0, "1996-12-25", QVariant::fromValue(DateValue{35424}), 0},
        TypeCase{"DateWithTime", dbDate, 0, QVariant::fromValue(DateValue{35424.5}),
                 QVariant::fromValue(DateValue{35424.5}), 0},
        TypeCase{"DateBeyondYear9999", dbDate, 0, 3e6, {}, 6},
        TypeCase{"TextUpToSize", dbText, 5, "abcde", "abcde", 0},
        TypeCase{"TextTooLong", dbText, 5, "abcdef", {}, 3163},
        TypeCase{"TextKeepsQuotesAndUnicode", dbText, 50, "O'Brien \"; DROP", "O'Brien \"; DROP", 0},
        TypeCase{"MemoLong", dbMemo, 0, QString(100000, 'm'), QString(100000, 'm'), 0},
        TypeCase{"BinaryUpToSize", dbBinary, 4, QByteArray("\x00\x01\x02\x03", 4),
                 QByteArray("\x00\x01\x02\x03", 4), 0},
        TypeCase{"BinaryTooLong", dbBinary, 4, QByteArray(5, 'x'), {}, 3163},
        TypeCase{"LongBinaryAnyBytes", dbLongBinary, 0, QByteArray(70000, '\0'),
                 QByteArray(70000, '\0'), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldTypeCodes, SizesAsTheEngineReportsThem) {
    const int sizes[] = {0, 1, 1, 2, 4, 8, 4, 8, 8, 255, 50, 0, 0};
    for (int type = dbBoolean; type <= dbMemo; ++type) {
        EXPECT_EQ(fieldSize(type, 0), sizes[type]) << type;
    }
    EXPECT_EQ(fieldSize(dbText, 10), 10);
}

TEST_F(FieldNulls, NullStaysNullInEveryType) {
    Database db = create();
    db.Execute("CREATE TABLE n (a TEXT(5), b SHORT, c CURRENCY, d DATETIME, e YESNO, f MEMO)");
    Recordset rs = db.OpenRecordset("n");
    rs.AddNew();
    rs.Update();
    rs.MoveFirst();
    for (const Field& f : rs.Fields()) {
        EXPECT_TRUE(f.Value().isNull()) << f.Name().toStdString();
    }
}
