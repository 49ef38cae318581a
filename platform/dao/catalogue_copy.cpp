#include "platform/dao/catalogue_copy.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>

#include "platform/dao/chunk_buffer.h"
#include "platform/dao/database_impl.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/field_types.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

constexpr qint64 kProgressEvery = 10'000;
constexpr qint64 kPageRows = 5'000;

// The source's read transaction, held for the whole copy and ended on every path. It only
// read, so ending it keeps nothing and loses nothing.
class Snapshot {
  public:
    explicit Snapshot(Connection& db) : db_(db) { db_.beginSnapshot(); }
    ~Snapshot() {
        try {
            db_.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // Closing the connection ends the transaction all the same.
        }
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

  private:
    Connection& db_;
};

// A table as the destination's catalogue makes it (fields, key, unique fields), and the
// indexes made after its rows, which then need not be kept up row by row.
struct TableShape {
    TableCreate create;
    std::vector<StoreIndex> laterIndexes;
    int indexes = 0;
};

TableShape shapeOf(Connection& source, const TableInfo& table) {
    TableShape shape;
    shape.create.name = table.name;
    shape.create.fields = table.fields;
    const QStringList required = source.requiredColumns(table.name);
    for (FieldDef& f : shape.create.fields)
        f.required = required.contains(f.name, Qt::CaseInsensitive);
    for (StoreIndex& index : source.indexes(table.name)) {
        ++shape.indexes;
        if (index.primaryKey) {
            shape.create.primaryKey.assign(index.columns.begin(), index.columns.end());
        } else if (!index.name.isEmpty()) {
            shape.laterIndexes.push_back(std::move(index));
        } else if (index.unique && index.columns.size() == 1) {
            shape.create.unique.push_back(index.columns.front());
        } else {
            raiseError(eng::InvalidOperation,
                       QStringLiteral("An index of table '%1' cannot be copied: it has no name.")
                           .arg(table.name),
                       QStringLiteral("DAO"));
        }
    }
    return shape;
}

void createIndex(Connection& db, const QString& table, const StoreIndex& index) {
    const Dialect& d = db.dialect();
    QStringList columns;
    for (const QString& c : index.columns) columns << d.quoteIdent(c);
    db.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), d.quoteIdent(index.name),
                     d.quoteIdent(table), columns.join(QLatin1Char(','))));
}

qint64 rowCount(Connection& db, const QString& table) {
    auto s =
        db.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(db.dialect().quoteIdent(table)));
    s->step();
    return s->columnInt(0);
}

// A copy whose counts differ from the source's is not a copy.
void verify(const QString& counted, qint64 source, qint64 copy) {
    if (source != copy) {
        raiseError(eng::Reserved,
                   QStringLiteral("The copy does not match the source: %1: the source holds %2, "
                                  "the copy %3.")
                       .arg(counted, QString::number(source), QString::number(copy)),
                   QStringLiteral("DAO"));
    }
}

QByteArray readPiece(LongValue& value, qint64 offset, qint64 length) {
    QByteArray piece;
    // Inside the snapshot no row changes under the handle.
    if (!value.read(offset, length, &piece))
        raiseEngine(eng::RecordDeleted);
    return piece;
}

// A long value of one piece goes into its row whole, as the engine writes it.
QVariant wholeValue(int type, LongValue& value) {
    const QByteArray bytes = readPiece(value, 0, value.size());
    if (type == dbMemo)
        return QVariant(QString::fromUtf8(bytes));
    return QVariant(bytes.isNull() ? QByteArray("") : bytes);
}

void pour(LongValue& from, LongValue& to) {
    for (qint64 at = 0; at < from.size(); at += kPiece)
        to.write(readPiece(from, at, std::min(kPiece, from.size() - at)), at);
}

// One row of the source into the destination, long values that exceed a piece written in
// place after the row.
void copyRow(Connection& from, Connection& to, const TableInfo& table, Statement& read,
             Statement& insert) {
    const qint64 key = read.columnInt(0);
    std::vector<std::pair<QString, std::unique_ptr<LongValue>>> later;
    for (size_t i = 0; i < table.fields.size(); ++i) {
        const FieldDef& f = table.fields[i];
        const int column = static_cast<int>(i) + 1;
        if (!isLongType(f.type)) {
            insert.bind(column, read.column(column));
        } else if (read.columnInt(column) != 0) {
            insert.bind(column, QVariant());
        } else if (auto value = from.openLongValue(table.name, f.name, key, false);
                   value->size() <= kPiece) {
            insert.bind(column, wholeValue(f.type, *value));
        } else {
            insert.bindZeroBlob(column, value->size());
            later.emplace_back(f.name, std::move(value));
        }
    }
    insert.step();
    insert.reset();
    if (!later.empty()) {
        const qint64 added = to.lastInsertRowid();
        for (const auto& [field, value] : later)
            pour(*value, *to.openLongValue(table.name, field, added, true));
    }
}

// Moves the rows of one table; the number of rows moved. The rows are read a page at a time
// by their row key: a server hands a statement's whole result over at once, so reading a
// table in one statement would hold all of it in memory.
qint64 copyRows(Connection& from, Connection& to, const TableInfo& table,
                const CopyProgress& progress) {
    const Dialect& fd = from.dialect();
    const Dialect& td = to.dialect();
    QStringList reads{fd.rowKey()};
    QStringList columns;
    for (const FieldDef& f : table.fields) {
        const QString column = fd.quoteIdent(f.name);
        reads << (isLongType(f.type) ? fd.nullTest(column) : column);
        columns << td.quoteIdent(f.name);
    }
    const auto read = from.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 > ? ORDER BY %3 LIMIT %4")
            .arg(reads.join(QLatin1Char(',')), fd.quoteIdent(table.name), fd.rowKey(),
                 QString::number(kPageRows)));
    const auto insert = to.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(td.quoteIdent(table.name), columns.join(QLatin1Char(',')),
                 QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))));
    qint64 rows = 0;
    qint64 after = std::numeric_limits<qint64>::min();
    for (qint64 inPage = kPageRows; inPage == kPageRows;) {
        read->bind(1, after);
        for (inPage = 0; read->step(); ++inPage) {
            after = read->columnInt(0);
            copyRow(from, to, table, *read, *insert);
            if (++rows % kProgressEvery == 0 && progress)
                progress(table.name, rows);
        }
        read->reset();
    }
    return rows;
}

CopiedTable copyTable(DatabaseImpl& source, DatabaseImpl& destination, const TableInfo& table,
                      const CopyProgress& progress) {
    if (progress)
        progress(table.name, 0);
    const TableShape shape = shapeOf(source.db(), table);
    destination.catalog().createTable(shape.create);
    const qint64 rows = copyRows(source.db(), destination.db(), table, progress);
    for (const StoreIndex& index : shape.laterIndexes)
        createIndex(destination.db(), table.name, index);
    const QString counted = QStringLiteral("the rows of table '%1'").arg(table.name);
    verify(counted, rowCount(source.db(), table.name), rows);
    verify(counted, rows, rowCount(destination.db(), table.name));
    verify(QStringLiteral("the indexes of table '%1'").arg(table.name), shape.indexes,
           static_cast<qint64>(destination.db().indexes(table.name).size()));
    return {table.name, rows, shape.indexes};
}

}  // namespace

qint64 CopySummary::rows() const {
    return std::accumulate(tables.begin(), tables.end(), qint64{0},
                           [](qint64 sum, const CopiedTable& t) { return sum + t.rows; });
}

int CopySummary::indexes() const {
    return std::accumulate(tables.begin(), tables.end(), 0,
                           [](int sum, const CopiedTable& t) { return sum + t.indexes; });
}

CopySummary copyCatalogue(DatabaseImpl& source, DatabaseImpl& destination,
                          const CopyProgress& progress) {
    if (!destination.db().inTransaction())
        raiseEngine(eng::NoTransaction);
    // The snapshot must see what this connection wrote; an open workspace transaction it
    // would have to leave half-seen.
    if (source.group().depth() > 0)
        raiseEngine(eng::InvalidOperation);
    source.group().flush();
    const Snapshot snapshot(source.db());
    source.catalog().reload();
    const Catalog& catalog = source.catalog();
    CopySummary summary;
    for (const TableInfo& table : catalog.tables()) {
        if (!isSystemTable(table))
            summary.tables.push_back(copyTable(source, destination, table, progress));
    }
    const size_t queriesBefore = destination.currentCatalog().queries().size();
    for (const QueryInfo& query : catalog.queries())
        destination.catalog().createQuery(query.name, query.sql);
    summary.queries = static_cast<int>(catalog.queries().size());
    verify(QStringLiteral("the stored queries"), summary.queries,
           static_cast<qint64>(destination.currentCatalog().queries().size() - queriesBefore));
    return summary;
}

}  // namespace platform::dao
