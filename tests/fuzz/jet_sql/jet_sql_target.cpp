#include <QString>
#include <memory>

#include "platform/dao/catalog.h"
#include "platform/dao/sql/jet_sql.h"
#include "platform/dao/stores/sqlite/sqlite_connection.h"
#include "platform/runtime/error.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/jet_sql/fuzz_targets.h"

namespace fuzz_jet_sql {

namespace {

using platform::dao::Catalog;
using platform::dao::JetStatement;
using platform::dao::SqliteConnection;

// One in-memory database with the catalog and a table of every kind of field, made once.
struct Fixture {
    SqliteConnection db{QStringLiteral(":memory:"), true, false};
    std::unique_ptr<Catalog> catalog;
    Fixture() {
        Catalog::create(db);
        catalog = std::make_unique<Catalog>(db);
        platform::dao::TableCreate t;
        t.name = QStringLiteral("Tracks");
        t.fields = {{QStringLiteral("Id"), 4, 4},    {QStringLiteral("Title"), 10, 50},
                    {QStringLiteral("Price"), 5, 8}, {QStringLiteral("Day"), 8, 8},
                    {QStringLiteral("Ok"), 1, 1},    {QStringLiteral("Notes"), 12, 0}};
        catalog->createTable(t);
    }
};

// The SQLite text with its quoted names left out: what the statement does.
QString outsideNames(const QString& sql) {
    QString outside;
    bool inName = false;
    for (const QChar c : sql) {
        if (c == QLatin1Char('"')) {
            inName = !inName;  // a doubled quote inside a name toggles twice
        } else if (!inName) {
            outside += c;
        }
    }
    FUZZ_CHECK(!inName);
    return outside;
}

}  // namespace

int fuzzJetSql(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    const QString sql =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    JetStatement st;
    try {
        st = platform::dao::translateJetSql(sql, *fixture.catalog);
    } catch (const platform::RuntimeError&) {
        return 0;  // refused with an engine error: fine
    }
    if (st.kind == JetStatement::CreateTable || st.kind == JetStatement::DropTable)
        return 0;
    // Every value is bound: no text literal and no second statement reaches SQLite, and each
    // ? mark has its value.
    const QString outside = outsideNames(st.sql);
    FUZZ_CHECK(!outside.contains(QLatin1Char('\'')) && !outside.contains(QLatin1Char(';')));
    FUZZ_CHECK(outside.count(QLatin1Char('?')) == static_cast<qsizetype>(st.params.size()));
    try {
        platform::dao::SqliteStatement prepared(fixture.db, st.sql);
    } catch (const platform::RuntimeError&) {
    }
    return 0;
}

}  // namespace fuzz_jet_sql
