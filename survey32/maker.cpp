/*
 * Turns the build-time maker values into Qt strings and lists, and joins them into the header
 * block that heads a printed reply.
 */
#include "survey32/maker.h"

#include "survey32/maker_values.h"

namespace survey32::maker {

namespace {
// Decodes each value as UTF-8 and keeps the order given.
QStringList listOf(std::initializer_list<const char*> values) {
    QStringList list;
    for (const char* v : values) {
        list << QString::fromUtf8(v);
    }
    return list;
}
}  // namespace

QString tradingName() {
    return QString::fromUtf8(values::kTradingName);
}
QStringList postalAddress() {
    return listOf(values::kAddress);
}
QString faxNumber() {
    return QString::fromUtf8(values::kFaxNumber);
}
QString salesEmail() {
    return QString::fromUtf8(values::kSalesEmail);
}
QStringList musicCategoryTitles() {
    return listOf(values::kMusicCategory);
}
QStringList quillmarkTitles() {
    return listOf(values::kQuillmarkTitle);
}

QString makerBlock() {
    // Lines end with a bare carriage return (character 13), no line feed; each lone CR added below
    // makes one blank line.
    const QChar cr(13);
    QString block = tradingName() + cr;
    for (const QString& line : postalAddress()) {
        block += line + cr;
    }
    block += cr;
    block += QStringLiteral("Fax Number : ") + faxNumber() + cr;
    block += cr;
    block += QStringLiteral("E-Mail : ") + salesEmail() + cr;
    return block;
}

}  // namespace survey32::maker
