/*
 * Builds a sample catalogue through the engine's SQL and recordset calls, and compares two
 * catalogues by rendering each part as lines of text. fillSample needs an empty catalogue: it
 * creates three tables, an index and a stored query, and only then fills rows through
 * addEveryTypeRows and addHostileRows, which open those tables. expectSameCatalogue walks the
 * expected catalogue's user tables and compares, for each, the fields with required columns, the
 * indexes and every row as valueText renders it, then the stored queries. sampleTables gives the
 * row and index counts a copy's summary should report for the same tables.
 */
#include "tests/platform/dao/catalogue_sample.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <algorithm>

#include "platform/dao/database_impl.h"
#include "platform/dao/field.h"
#include "platform/dao/field_types.h"
#include "platform/runtime/conversions.h"

namespace copy_test {

namespace dao = platform::dao;
using platform::Variant;

namespace {

const QString kEveryType = QStringLiteral("Every Type");
// Holds double quotes, semicolons and a comment marker, so the name must pass through intact
// wherever SQL is built from it.
const QString kHostile = QStringLiteral("Odd \"Name\"; DROP TABLE \"Every Type\"; --");
const QString kEmpty = QStringLiteral("Empty");

// Longer than one piece of a long value, with every byte value in it.
QByteArray bigBytes(qint64 size, int seed) {
    // Leaving the bytes uninitialized is fine because the loop writes every one; with (i * 7 +
    // seed) % 256 the values step by 7, and as 7 and 256 share no factor any 256 consecutive bytes
    // cover all values, e.g. seed 3 gives 3, 10, 17 and so on.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + seed) % 256);
    return bytes;
}

// Repeats one UTF-8 line with multi-byte letters, quotes, a semicolon and CRLF until the text
// reaches at least size bytes, so it may overshoot by up to one line.
QByteArray bigText(qint64 size) {
    const QByteArray line =
        QStringLiteral("Zwölf Boxkämpfer jagen \"Viktor\"; quer über den Sylter Deich.\r\n")
            .toUtf8();
    QByteArray text;
    while (text.size() < size) text += line;
    return text;
}

void appendInPieces(const dao::Field& field, const QByteArray& value) {
    // mid clamps the last slice, so 1,300,000 bytes go as four slices of 300,000 and one of
    // 100,000.
    constexpr qint64 kAppend = 300'000;
    for (qint64 at = 0; at < value.size(); at += kAppend) field.AppendChunk(value.mid(at, kAppend));
}

void addEveryTypeRows(dao::Database& db) {
    dao::Recordset rs = db.OpenRecordset(kEveryType);
    rs.AddNew();  // everyday values, long values past the piece size
    rs["Flag"].setValue(true);
    rs["Small"].setValue(std::uint8_t{200});
    rs["Whole"].setValue(std::int16_t{-3000});
    rs["Count"].setValue(std::int32_t{123456789});
    rs["Price"].setValue(platform::Currency{-922337203685477});
    rs["Ratio"].setValue(1.25f);
    rs["Exact"].setValue(3.141592653589793);
    rs["When"].setValue(platform::Date{36925.171597222});
    rs["Tag"].setValue(QStringLiteral("\x01\x02\xff"));
    rs["Title"].setValue(QStringLiteral("It's \"quoted\"; -- and ünïcode ♫"));
    // Both long values are larger than one append slice, so each stored value is assembled from
    // several AppendChunk calls.
    appendInPieces(rs["Picture"], bigBytes(1'300'000, 3));
    appendInPieces(rs["Notes"], bigText(1'500'000));
    rs.Update();
    rs.AddNew();  // nothing but nulls
    rs.Update();
    rs.AddNew();  // empty values and extremes
    rs["Flag"].setValue(false);
    rs["Small"].setValue(std::uint8_t{0});
    rs["Whole"].setValue(std::int16_t{-32768});
    rs["Count"].setValue(std::int32_t{2147483647});
    rs["Price"].setValue(platform::Currency{0});
    rs["Ratio"].setValue(-0.0f);
    rs["Exact"].setValue(-1.7976931348623157e308);
    rs["When"].setValue(platform::Date{-657434.0});
    // An empty, non-null string, unlike the nulls of the row before; Tag and Picture stay null in
    // this row.
    rs["Title"].setValue(QString(QLatin1String("")));
    // A memo shorter than one slice, written with a single append.
    rs["Notes"].AppendChunk(QByteArray("short"));
    rs.Update();
    rs.Close();
}

void addHostileRows(dao::Database& db) {
    dao::Recordset rs = db.OpenRecordset(kHostile);
    // Keys run 10 to 250 and codes differ per row, as the key and Code; are unique; a" takes only
    // three values (i % 3), so the two-column index holds repeats, and b; stays null whenever i is
    // a multiple of 4.
    for (int i = 1; i <= 25; ++i) {
        rs.AddNew();
        rs["Key \"1\";"].setValue(std::int32_t{i * 10});
        rs["Code;"].setValue(QStringLiteral("C'%1\";").arg(i));
        rs["a\""].setValue(QStringLiteral("group %1").arg(i % 3));
        if (i % 4 != 0)
            rs["b;"].setValue(std::int32_t{i});
        rs.Update();
    }
    rs.Close();
}

// A value as text that tells every stored difference apart: its type, and its bytes for a
// long value (a digest, for those past a piece).
QString valueText(const dao::Field& field) {
    // Long values are read whole, from offset 0 over FieldSize bytes, and shown as length and
    // SHA-256, so megabyte values compare as short lines yet any changed byte differs; a null is
    // reported apart from an empty value.
    if (field.Type() == dao::dbMemo || field.Type() == dao::dbLongBinary) {
        if (field.Value().isNull())
            return QStringLiteral("Null");
        const QByteArray bytes = field.GetChunk(0, field.FieldSize());
        return QStringLiteral("%1 bytes %2")
            .arg(bytes.size())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    }
    const Variant v = field.Value();
    if (v.isNull())
        return QStringLiteral("Null");
    // The Variant type number is prefixed, so the same text in two types still differs, e.g. an
    // integer 1 and a double 1.
    const QString typed = QString::number(static_cast<int>(v.type())) + u':';
    switch (v.type()) {
        case platform::vbSingle:
        case platform::vbDouble:
        case platform::vbDate:
            // 17 significant digits tell any two different doubles apart, so a value rounded on
            // the way shows as a difference.
            return typed + QString::number(platform::CDbl(v), 'g', 17);
        case platform::vbCurrency:
            // Shown as its scaled integer, so no floating conversion rounds it.
            return typed + QString::number(v.asCurrency().scaled);
        default:
            return typed + platform::CStr(v);
    }
}

QStringList rowsOf(dao::Database& db, const QString& table) {
    QStringList rows;
    // Rows are listed in the order the recordset returns them, so both catalogues must yield the
    // same order to compare equal.
    dao::Recordset rs = db.OpenRecordset(table, dao::dbOpenTable, dao::dbReadOnly);
    while (!rs.Eof()) {
        QStringList row;
        for (int i = 0; i < rs.Fields().Count(); ++i) row << valueText(rs[i]);
        rows << row.join(u'|');
        rs.MoveNext();
    }
    rs.Close();
    return rows;
}

QStringList userTables(dao::Database& db) {
    QStringList names;
    for (int i = 0; i < db.TableDefs().Count(); ++i) {
        if ((db.TableDefs()[i].Attributes() & dao::kSystemObject) == 0)
            names << db.TableDefs()[i].Name();
    }
    return names;
}

QStringList fieldsOf(dao::Database& db, const QString& table) {
    QStringList fields;
    const auto list = db.TableDefs()[table].Fields();
    for (int i = 0; i < list.Count(); ++i) {
        fields << QStringLiteral("%1 %2 %3 %4")
                      .arg(list[i].Name())
                      .arg(list[i].Type())
                      .arg(list[i].Size())
                      .arg(list[i].Attributes());
    }
    // Required columns come from the store beneath the field list, sorted so the order the store
    // reports them in does not matter.
    QStringList required = db.impl()->db().requiredColumns(table);
    required.sort();
    return fields << QStringLiteral("required: ") + required.join(u',');
}

QStringList indexesOf(dao::Database& db, const QString& table) {
    QStringList indexes;
    for (const dao::StoreIndex& x : db.impl()->db().indexes(table)) {
        indexes << QStringLiteral("%1 key=%2 unique=%3 (%4)")
                       .arg(x.name)
                       .arg(x.primaryKey)
                       .arg(x.unique)
                       .arg(x.columns.join(u','));
    }
    // Sorted so the order the store lists indexes in does not matter.
    indexes.sort();
    return indexes;
}

QStringList queriesOf(dao::Database& db) {
    QStringList queries;
    const auto list = db.QueryDefs();
    for (int i = 0; i < list.Count(); ++i) queries << list[i].Name() + u'=' + list[i].SQL();
    return queries;
}

// Lists compared as text, so that a difference shows as one.
std::string lines(const QStringList& list) {
    return list.join(u'\n').toStdString();
}

}  // namespace

const QString kSampleQuery = QStringLiteral("Titles \"of\"; all");

const std::vector<SampleTable>& sampleTables() {
    // The counts follow fillSample's schema: the hostile table's three indexes are its primary
    // key, its unique Code; column and ix "2";, and Empty's one is its primary key.
    static const std::vector<SampleTable> tables = {
        {kEveryType, 3, 0}, {kHostile, 25, 3}, {kEmpty, 0, 1}};
    return tables;
}

void fillSample(dao::Database& db) {
    db.Execute(QStringLiteral(
        "CREATE TABLE [Every Type] ([Flag] BIT, [Small] BYTE, [Whole] SHORT, [Count] LONG, "
        "[Price] CURRENCY, [Ratio] SINGLE, [Exact] DOUBLE, [When] DATETIME, [Tag] BINARY(16), "
        "[Title] TEXT(80), [Picture] LONGBINARY, [Notes] MEMO)"));
    db.Execute(QStringLiteral("CREATE TABLE [%1] ([Key \"1\";] LONG PRIMARY KEY, [Code;] "
                              "TEXT(10) NOT NULL UNIQUE, [a\"] TEXT(20), [b;] LONG)")
                   .arg(kHostile));
    db.Execute(QStringLiteral("CREATE INDEX [ix \"2\";] ON [%1] ([a\"], [b;])").arg(kHostile));
    db.Execute(QStringLiteral("CREATE TABLE [Empty] ([Id] LONG PRIMARY KEY, [Name] TEXT(10))"));
    addEveryTypeRows(db);
    addHostileRows(db);
    // The query text holds a doubled quote inside a string literal, so it must survive character
    // for character.
    db.CreateQueryDef(kSampleQuery, QStringLiteral("SELECT [Title] FROM [Every Type] WHERE "
                                                   "[Title] <> 'x'';DROP'"));
}

void addRow(dao::Database& db) {
    // Only Title is set, so the new row is otherwise null and the catalogues differ by one row of
    // the first table.
    dao::Recordset rs = db.OpenRecordset(kEveryType);
    rs.AddNew();
    rs["Title"].setValue(QStringLiteral("added"));
    rs.Update();
    rs.Close();
}

void expectSameCatalogue(dao::Database& expected, dao::Database& actual) {
    const QStringList tables = userTables(expected);
    // ASSERT stops the test here, since the loop below walks the expected tables and would read
    // tables the other catalogue lacks.
    ASSERT_EQ(lines(tables), lines(userTables(actual)));
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(lines(fieldsOf(expected, table)), lines(fieldsOf(actual, table)));
        EXPECT_EQ(lines(indexesOf(expected, table)), lines(indexesOf(actual, table)));
        EXPECT_EQ(lines(rowsOf(expected, table)), lines(rowsOf(actual, table)));
    }
    EXPECT_EQ(lines(queriesOf(expected)), lines(queriesOf(actual)));
}

}  // namespace copy_test
