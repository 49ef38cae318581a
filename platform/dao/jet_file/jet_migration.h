#pragma once
// Converts a Jet 3 or Jet 4 database into a new database of our engine: the same user tables,
// fields (type codes 1 to 12, sizes, required flags), primary keys, indexes and rows. The new
// catalogue is a pending one of its store (a file under a hidden name renamed into place, a
// server's in one transaction), in place only when complete: an existing target is refused,
// and an interrupted conversion leaves nothing at the target. The Jet file is only read.
#include <QString>
#include <array>
#include <functional>

#include "platform/dao/jet_file/jet_header.h"
#include "platform/dao/jet_file/jet_table.h"

namespace platform::dao::jet {

// What the new database may not hold as the Jet file did.
enum class NotCarriedKind { Value, Row, Field, Table, Index, Relationship };
inline constexpr int kNotCarriedKinds = 6;

// A value (or a whole row, field, table, index or relationship) that the new database does not
// hold as the Jet file did; row is 1-based, 0 when the note is not about one row.
struct NotCarried {
    NotCarriedKind kind = NotCarriedKind::Value;
    QString table;
    qint64 row = 0;
    QString column;
    QString reason;
};

struct MigrationReport {
    JetFormat format = JetFormat::NotJet;
    int tables = 0;
    qint64 rows = 0;
    std::array<qint64, kNotCarriedKinds> notCarried{};  // by kind

    qint64 notCarriedOf(NotCarriedKind kind) const { return notCarried[static_cast<size_t>(kind)]; }
};

struct MigrationCallbacks {
    std::function<void(const QString& table, qint64 rowsDone)> progress;
    std::function<void(const NotCarried&)> notCarried;
};

// source a host path; target a host path or a server location. Raises 3204 when target exists, 3024 when source does not, 3049 when the source
// is no readable Jet database (password, encryption, damage: the description says which).
MigrationReport migrateJetFile(const QString& source, const QString& target,
                               const MigrationCallbacks& callbacks = {});
// The same conversion of whatever the tables come from; the report's format is left NotJet.
MigrationReport convertJetTables(JetTableSource& source, const QString& target,
                                 const MigrationCallbacks& callbacks = {});

// What was not carried, by kind: "3 values, 1 indexes, 0 relationships" always, the rarer
// kinds (rows, fields, tables) when there were any.
QString notCarriedSummary(const MigrationReport& report);

// "Z_Vorn converted.mdb" beside "Z_Vorn.mdb"; a number is added while the name is taken.
QString convertedFileName(const QString& jetHostPath);

}  // namespace platform::dao::jet
