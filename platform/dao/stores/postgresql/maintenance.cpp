#include "platform/dao/stores/postgresql/maintenance.h"

#include "platform/dao/catalog.h"
#include "platform/dao/engine_errors.h"
#include "platform/runtime/error.h"

namespace platform::dao::postgresql {

namespace {

QStringList catalogueTables(dao::Connection& db) {
    const Catalog catalog(db);
    QStringList names;
    for (const TableInfo& table : catalog.tables()) names << table.name;
    return names;
}

bool hasAmcheck(dao::Connection& db) {
    auto s =
        db.prepare(QStringLiteral("SELECT count(*) FROM pg_extension WHERE extname = 'amcheck'"));
    s->step();
    return s->columnInt(0) > 0;
}

// The first problem amcheck reports for the table's rows, or an empty text.
QString heapDamage(dao::Connection& db, const QString& table) {
    auto s = db.prepare(QStringLiteral(
        "SELECT msg FROM verify_heapam(to_regclass(?), check_toast => true) LIMIT 1"));
    s->bind(1, db.dialect().quoteIdent(table));
    return s->step() ? s->column(0).toString() : QString();
}

// Without amcheck: every value of every row is read (a row turned into text reads each column
// whole, out-of-line values included), so a row the server cannot read stops the read.
QString unreadableRows(dao::Connection& db, const QString& table) {
    try {
        auto s = db.prepare(QStringLiteral("SELECT sum(length(t::text)) FROM %1 AS t")
                                .arg(db.dialect().quoteIdent(table)));
        s->step();
        return {};
    } catch (const RuntimeError& e) {
        return e.description();
    }
}

[[noreturn]] void raiseDamaged(const QString& finding) {
    // The description of a damaged file, with where and what the server found.
    raiseError(eng::Reserved,
               QStringLiteral("Reserved error (%1); the database is damaged: %2. Restore it from "
                              "a back-up or from the server's own archive.")
                   .arg(eng::Damaged)
                   .arg(finding),
               QStringLiteral("DAO"));
}

}  // namespace

QString firstDamage(dao::Connection& db) {
    const bool amcheck = hasAmcheck(db);
    for (const QString& table : catalogueTables(db)) {
        const QString damage = amcheck ? heapDamage(db, table) : unreadableRows(db, table);
        if (!damage.isEmpty())
            return QStringLiteral("table '%1': %2").arg(table, damage);
    }
    return {};
}

void repairCatalogue(dao::Connection& db) {
    if (const QString damage = firstDamage(db); !damage.isEmpty())
        raiseDamaged(damage);
    // Indexes are not checked one by one: the rebuild makes each one anew from the rows.
    for (const QString& table : catalogueTables(db))
        db.exec(QStringLiteral("REINDEX TABLE %1").arg(db.dialect().quoteIdent(table)));
}

void compactCatalogue(dao::Connection& db) {
    for (const QString& table : catalogueTables(db))
        db.exec(QStringLiteral("VACUUM (FULL, ANALYZE) %1").arg(db.dialect().quoteIdent(table)));
}

}  // namespace platform::dao::postgresql
