/*
 * Fuzz target that splits a line from the input and checks each field. The first byte picks one to
 * three delimiters, which follow it. The next byte seeds each field's type and size, and the rest
 * is the line as UTF-8. blnBreakApart must lose no character: there is one part more than there
 * are delimiters, no part holds a delimiter, and the sizes add up. Each part then goes through
 * intCheckFieldData.
 */
#include <QString>
#include <QStringList>

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/import/fuzz_targets.h"
#include "utilities/library/import/break_apart.h"
#include "utilities/library/import/field_check.h"

namespace fuzz_import {

namespace {

constexpr std::int16_t kTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

}  // namespace

int fuzzImportLine(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // For example, data[0] = 5 gives 5 % 3 = 2, so there are 3 delimiters.
    const std::size_t delimiterCount = 1 + data[0] % 3;
    // The delimiters and the seed byte must all be present, for example 5 bytes for 3 delimiters.
    // The line itself may be empty.
    if (size < 1 + delimiterCount + 1) {
        return 0;
    }
    const QString delimiters = QString::fromLatin1(reinterpret_cast<const char*>(data + 1),
                                                   static_cast<qsizetype>(delimiterCount));
    const std::uint8_t typeSeed = data[1 + delimiterCount];
    const std::size_t start = 2 + delimiterCount;
    const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data + start),
                                           static_cast<qsizetype>(size - start));

    QStringList parts;
    std::int16_t count = 0;
    // -1 is the True that blnBreakApart must always return.
    FUZZ_CHECK(utilities::blnBreakApart(line, delimiters, parts, count) == -1);
    FUZZ_CHECK(count == parts.size());
    qsizetype delimitersSeen = 0;
    for (const QChar c : line) {
        delimitersSeen += delimiters.contains(c) ? 1 : 0;
    }
    FUZZ_CHECK(parts.size() == delimitersSeen + 1);
    qsizetype total = delimitersSeen;
    for (const QString& p : parts) {
        total += p.size();
        for (const QChar c : p) {
            FUZZ_CHECK(!delimiters.contains(c));
        }
    }
    // Part lengths plus one per delimiter equal the line length.
    FUZZ_CHECK(total == line.size());

    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Types cycle through kTypes from the seed. For example, seed 13 gives field 0 the type
        // kTypes[13 % 12] = 2.
        const std::int16_t type = kTypes[(typeSeed + i) % std::size(kTypes)];
        // With seed 13, field 0 gets size 91 % 300 = 91.
        const auto fieldSize = static_cast<std::int16_t>((typeSeed * 7 + i) % 300);
        QString value = parts[i];
        // Pre-filled, so a check can tell an appended message from a replaced one.
        QString error = QStringLiteral("earlier;");
        const std::int16_t status =
            utilities::intCheckFieldData(type, fieldSize, QStringLiteral("F"), value, error);
        FUZZ_CHECK(status >= 0 && status <= 2);
        // A nonzero status leaves the error text untouched. Status 0 appends a message naming the
        // field.
        if (status != 0) {
            FUZZ_CHECK(error == QStringLiteral("earlier;"));
        } else {
            FUZZ_CHECK(error.endsWith(QStringLiteral("IN FIELD F")));
        }
        if (parts[i].isEmpty()) {
            FUZZ_CHECK(status == 2);
        }
        if (value != parts[i]) {
            // Only a date is rewritten, and only to its hyphenated second reading.
            FUZZ_CHECK(type == 8 && status == 1);
            FUZZ_CHECK(value == utilities::strHyphenatedDate(parts[i]));
        }
    }
    return 0;
}

}  // namespace fuzz_import
