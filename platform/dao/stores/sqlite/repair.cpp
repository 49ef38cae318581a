#include "platform/dao/stores/sqlite/repair.h"

#include <QFileInfo>
#include <limits>

#include "platform/dao/catalog.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/stores/sqlite/integrity.h"
#include "platform/dao/stores/sqlite/journal_mode.h"
#include "platform/dao/stores/sqlite/maintenance_access.h"
#include "platform/dao/stores/sqlite/sqlite_connection.h"
#include "platform/files/atomic_replace.h"
#include "platform/files/work_file.h"
#include "platform/runtime/error.h"

namespace platform::dao {

namespace {

struct SchemaEntry {
    QString type;
    QString name;
    QString sql;
};

std::vector<SchemaEntry> readSchema(SqliteConnection& db) {
    std::vector<SchemaEntry> schema;
    SqliteStatement s(
        db, QStringLiteral(
                "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE "
                "'sqlite_%' ORDER BY type DESC, rowid"));
    while (s.step()) {
        schema.push_back({s.column(0).toString(), s.column(1).toString(), s.column(2).toString()});
    }
    return schema;
}

// Copies every row of one table that can still be read. A damaged page ends a scan; the scan
// then starts again past it, ever further, so rows behind the damage are found.
void salvageRows(SqliteConnection& from, SqliteConnection& to, const QString& table) {
    QStringList columns;
    {
        SqliteStatement info(
            to, QStringLiteral("PRAGMA table_info(%1)").arg(to.dialect().quoteIdent(table)));
        while (info.step()) columns << to.dialect().quoteIdent(info.column(1).toString());
    }
    const QString select =
        QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ? ORDER BY rowid")
            .arg(columns.join(','), to.dialect().quoteIdent(table));
    SqliteStatement insert(to, QStringLiteral("INSERT OR IGNORE INTO %1 (rowid, %2) VALUES (?%3)")
                                   .arg(to.dialect().quoteIdent(table), columns.join(','),
                                        QString(QStringLiteral(",?")).repeated(columns.size())));
    qint64 next = std::numeric_limits<qint64>::min();
    qint64 skip = 1;
    int failures = 0;
    while (failures < 4096) {
        bool damaged = false;
        try {
            SqliteStatement s(from, select);
            s.bind(1, next);
            while (s.step()) {
                // A row out of the order asked for is read from a damaged page (a page past
                // the end of a truncated file reads as zeros: a row 0 of nulls), not the table.
                const qint64 rowid = s.columnInt(0);
                if (rowid < next) {
                    damaged = true;
                    break;
                }
                insert.reset();
                for (int c = 0; c < s.columnCount(); ++c) insert.bind(c + 1, s.column(c));
                insert.step();
                insert.reset();
                next = rowid + 1;
                skip = 1;
            }
        } catch (const RuntimeError&) {
            damaged = true;
        }
        if (!damaged)
            return;
        ++failures;
        if (next > std::numeric_limits<qint64>::max() - skip)
            return;
        next += skip;
        skip = skip > (std::numeric_limits<qint64>::max() >> 1) ? skip : skip * 2;
    }
}

// Writes the rebuilt database of host into work, a work file of ours beside it.
void rebuild(SqliteConnection& from, const QString& host, const QString& work) {
    const std::vector<SchemaEntry> schema = readSchema(from);
    files::createEmptyLike(work, host);
    SqliteConnection to(work, false, false);
    to.exec(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN"));
    for (const auto& e : schema) {
        if (e.type == QLatin1String("table"))
            to.exec(e.sql);
    }
    for (const auto& e : schema) {
        if (e.type == QLatin1String("table"))
            salvageRows(from, to, e.name);
    }
    for (const auto& e : schema) {
        if (e.type != QLatin1String("table")) {
            try {
                to.exec(e.sql);
            } catch (const RuntimeError&) {
                // An index over rows that no longer agree is left out.
            }
        }
    }
    to.exec(QStringLiteral("COMMIT"));
    applyJournalMode(to, host);
}

}  // namespace

bool databaseIsSound(const QString& name) {
    MaintenanceAccess access = claimForMaintenance(name, files::Deny::Write);
    mapWholeFile(*access.db);
    access.db->exec(QStringLiteral("PRAGMA writable_schema=ON"));
    try {
        if (!Catalog::present(*access.db))
            raiseReserved(eng::NotEngineDatabase);
    } catch (const RuntimeError& e) {
        if (e.number() != eng::Reserved || e.description().contains(QLatin1String("(-8188)")))
            throw;
        return false;
    }
    return passesQuickCheck(*access.db);
}

void repairDatabase(const QString& name) {
    MaintenanceAccess access = claimForMaintenance(name, files::Deny::ReadWrite);
    mapWholeFile(*access.db);
    // A schema that names pages past the end of a truncated file must still be readable here.
    access.db->exec(QStringLiteral("PRAGMA writable_schema=ON"));
    if (passesQuickCheck(*access.db))
        return;
    bool catalog = false;
    try {
        catalog = Catalog::present(*access.db);
    } catch (const RuntimeError& e) {
        if (e.number() != eng::Reserved)
            raiseEngine(eng::NotDatabase, name);
        raiseReserved(eng::Damaged);  // the schema itself cannot be read
    }
    if (!catalog)
        raiseReserved(eng::NotEngineDatabase);
    // Removed on any failure; one a killed repair left is removed by a later operation there.
    files::WorkFileName work(QFileInfo(access.host).absolutePath());
    rebuild(*access.db, access.host, work.hostPath());
    // The claim ends here so that the replacement sees the file open nowhere.
    access.lock.reset();
    access.db.reset();
    files::replaceHostFile(work.hostPath(), access.host);
    work.keep();
}

}  // namespace platform::dao
