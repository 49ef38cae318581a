#pragma once
// Copies a whole catalogue from one open database into another, over the store interface
// alone, so that it moves a catalogue between any two stores: every user table with its fields,
// key, unique fields and indexes, every row and value, and the stored queries. The source is
// read in one snapshot, so the copy is the catalogue as it stood at one moment while others
// keep working on it. Long values move in pieces: memory does not grow with the size of a
// value or the number of rows. The counts of the copy are checked against the source's.
#include <QString>
#include <functional>
#include <vector>

namespace platform::dao {

class DatabaseImpl;

struct CopiedTable {
    QString name;
    qint64 rows = 0;
    int indexes = 0;  // key, unique fields and indexes
};

struct CopySummary {
    std::vector<CopiedTable> tables;
    int queries = 0;

    qint64 rows() const;
    int indexes() const;
};

// Told as a table begins (rows 0) and every so many rows.
using CopyProgress = std::function<void(const QString& table, qint64 rowsDone)>;

// Copies source into destination, which holds none of source's tables and queries and has a
// transaction open that the caller commits or abandons: the copy's writes all join it. Raises
// 3034 without that transaction, 3219 while a workspace transaction is open on source, the
// error of any write the destination refuses, and 3000 when a count of the copy differs from
// the source's.
CopySummary copyCatalogue(DatabaseImpl& source, DatabaseImpl& destination,
                          const CopyProgress& progress = {});

}  // namespace platform::dao
