// Every field type stores and reads back without loss, and a value beyond the type's range is
// refused with the type's conversion error.
#include "tests/platform/dao/dao_test_support.h"

#include "platform/dao/field_types.h"

using namespace platform;
using namespace platform::dao;
using dao_test::errorOf;
using dao_test::text;

namespace {

// One case: the field type and size to create, the value to write, and either the error number the
// write must raise or, when that is 0, the Variant type and text read back after reopening.
struct TypeCase {
    const char* name;
    int type;
    int size;
    Variant in;
    VbVarType readType;
    const char* readText;
    int error;  // 0 when stored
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
    // Only the assignment is wrapped, so a case's error must come from setValue itself; on an
    // error the pending new row is cancelled and nothing is stored.
    const int error = errorOf([&] { rs["V"].setValue(c.in); });
    EXPECT_EQ(error, c.error);
    if (error != 0) {
        rs.CancelUpdate();
        return;
    }
    rs.Update();
    // Closing and reopening makes the checked value come from the stored file rather than the open
    // recordset.
    db.Close();
    Database again = ws().OpenDatabase(path("t.mdb"));
    Recordset back = again.OpenRecordset("T");
    ASSERT_EQ(back.RecordCount(), 1);
    const Variant v = back["V"].Value();
    EXPECT_EQ(v.type(), c.readType);
    // valueToText is given the field type, so binary values render as hex such as 0102037f.
    EXPECT_EQ(valueToText(v, c.type).toStdString(), c.readText);
}

// 2.5 stored in an integer reads back 2, rounding half to even; Currency's top scaled value reads
// as 922337203685477.5807, four decimals; text or binary over its size fails with one error number
// while out-of-range numbers share another.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldTypes,
    ::testing::Values(
        TypeCase{"BooleanTrueIsMinusOne", dbBoolean, 0, std::int16_t(-1), vbBoolean, "True", 0},
        TypeCase{"BooleanZeroIsFalse", dbBoolean, 0, std::int16_t(0), vbBoolean, "False", 0},
        TypeCase{"ByteTop", dbByte, 0, std::int16_t(255), vbByte, "255", 0},
        TypeCase{"ByteBeyond", dbByte, 0, std::int16_t(256), vbEmpty, "", 6},
        TypeCase{"ByteNegative", dbByte, 0, std::int16_t(-1), vbEmpty, "", 6},
        TypeCase{"IntegerBottom", dbInteger, 0, std::int32_t(-32768), vbInteger, "-32768", 0},
        TypeCase{"IntegerBeyond", dbInteger, 0, std::int32_t(32768), vbEmpty, "", 6},
        TypeCase{"IntegerHalfToEven", dbInteger, 0, 2.5, vbInteger, "2", 0},
        TypeCase{"IntegerText", dbInteger, 0, "abc", vbEmpty, "", 13},
        TypeCase{"LongTop", dbLong, 0, std::int32_t(2147483647), vbLong, "2147483647", 0},
        TypeCase{"LongBeyond", dbLong, 0, 2147483648.0, vbEmpty, "", 6},
        TypeCase{"CurrencyFourDecimals", dbCurrency, 0, "12.3456", vbCurrency, "12.3456", 0},
        TypeCase{"CurrencyExact", dbCurrency, 0, Currency::fromScaled(9223372036854775807LL),
                 vbCurrency, "922337203685477.5807", 0},
        TypeCase{"CurrencyBeyond", dbCurrency, 0, 1e16, vbEmpty, "", 6},
        TypeCase{"SingleBeyond", dbSingle, 0, 1e39, vbEmpty, "", 6},
        TypeCase{"SingleKeepsFloat", dbSingle, 0, 1.5f, vbSingle, "1.5", 0},
        TypeCase{"DoubleExact", dbDouble, 0, 0.1, vbDouble, "0.1", 0},
        TypeCase{"DateAsDayNumber", dbDate, 0, Date{35424}, vbDate, "1996-12-25", 0},
        TypeCase{"DateWithTime", dbDate, 0, Date{35424.5}, vbDate, "1996-12-25 12:00:00", 0},
        TypeCase{"DateBeyondYear9999", dbDate, 0, 3e6, vbEmpty, "", 6},
        TypeCase{"TextUpToSize", dbText, 5, "abcde", vbString, "abcde", 0},
        TypeCase{"TextTooLong", dbText, 5, "abcdef", vbEmpty, "", 3163},
        TypeCase{"TextKeepsQuotes", dbText, 50, "O'Brien \"; DROP", vbString, "O'Brien \"; DROP",
                 0},
        TypeCase{"BinaryUpToSize", dbBinary, 4, "\x01\x02\x03\x7f", vbString, "0102037f", 0},
        TypeCase{"BinaryTooLong", dbBinary, 4, "abcde", vbEmpty, "", 3163},
        TypeCase{"LongBinaryBytes", dbLongBinary, 0, QString::fromLatin1("\xff\x00\x80", 3),
                 vbString, "ff0080", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldTypeCodes, SizesAsTheEngineReportsThem) {
    // Indexed by the type code itself, so the loop's codes must fall within these thirteen
    // entries; each is the size fieldSize reports when given 0, while text given 10 reports 10.
    const int sizes[] = {0, 1, 1, 2, 4, 8, 4, 8, 8, 255, 50, 0, 0};
    for (int type = dbBoolean; type <= dbMemo; ++type) {
        EXPECT_EQ(fieldSize(type, 0), sizes[type]) << type;
    }
    EXPECT_EQ(fieldSize(dbText, 10), 10);
}

TEST_F(FieldNulls, NullStaysNullAndMemoKeepsAnyLength) {
    Database db = create();
    // The second row sets only f, with 100,000 characters outside Latin-1, so a memo of that
    // length must come back unchanged.
    db.Execute("CREATE TABLE n (a TEXT(5), b SHORT, c CURRENCY, d DATETIME, e YESNO, f MEMO)");
    Recordset rs = db.OpenRecordset("n");
    rs.AddNew();
    rs.Update();
    rs.AddNew();
    rs["f"].setValue(QString(100000, QChar(0x263A)));
    rs.Update();
    // The first row was added with nothing set, so every field in it must be null.
    rs.MoveFirst();
    for (const Field& f : rs.Fields()) {
        EXPECT_TRUE(f.Value().isNull()) << f.Name().toStdString();
    }
    rs.MoveNext();
    EXPECT_EQ(rs["f"].Value().asString(), QString(100000, QChar(0x263A)));
}
