#pragma once
// A catalogue that holds what a copy must carry, and a value-by-value comparison of two
// catalogues; shared by the copy's tests in every store and by the command's tests.
#include <QString>
#include <QStringList>

#include "platform/dao/database.h"

namespace copy_test {

// The sample's tables as a copy's summary counts them: name, rows, indexes.
struct SampleTable {
    QString name;
    qint64 rows;
    int indexes;
};
// Every field type, with values past the piece size, nulls, empties and extremes; a table with
// a hostile name, a key, a required unique field and a two-column index; an empty table.
const std::vector<SampleTable>& sampleTables();
extern const QString kSampleQuery;

// Fills an empty catalogue with the sample.
void fillSample(platform::dao::Database& db);

// Adds an ordinary row to the sample's first table.
void addRow(platform::dao::Database& db);

// Fails the test where the two catalogues differ: user tables, fields, required fields,
// indexes, every value of every row in order, stored queries.
void expectSameCatalogue(platform::dao::Database& expected, platform::dao::Database& actual);

}  // namespace copy_test
