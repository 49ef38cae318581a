/*
 * Fills two parallel arrays with names and a kind code for each. One listing gives the database's
 * queries; the other gives its user tables followed by its queries. Both start from one blank
 * entry at index 0, which the first name overwrites, and grow by one slot per name. A runtime
 * error returns vbFalse and leaves whatever had been put so far.
 */
#include "utilities/library/import/import_listings.h"

#include "platform/runtime/error.h"
#include "platform/ui/pointer.h"

namespace utilities {

namespace {

// Keeps one blank entry, so an empty collection still leaves both arrays with size one.
void startList(QStringList& names, std::vector<std::int16_t>& kinds) {
    names = QStringList{QString()};
    kinds.assign(1, 0);
}

// Grows both arrays to index n, as a ReDim Preserve would.
void put(QStringList& names, std::vector<std::int16_t>& kinds, qsizetype n, const QString& name,
         std::int16_t kind) {
    while (names.size() <= n) {
        names.append(QString());
        kinds.push_back(0);
    }
    names[n] = name;
    kinds[static_cast<size_t>(n)] = kind;
}

// Tables whose names start with "MSys" and the table "Paste Errors" are left out; the import's
// error table is not.
bool isUserTable(const QString& name) {
    return !name.startsWith(QLatin1String("MSys")) && name != QLatin1String("Paste Errors");
}

}  // namespace

platform::Boolean blnListQueries(platform::dao::Database& db, QStringList& astrNames,
                                 std::vector<std::int16_t>& aintKinds) {
    platform::ui::AppPointerGuard hourglass;
    try {
        startList(astrNames, aintKinds);
        qsizetype i = 0;
        for (const auto& q : db.QueryDefs()) {
            put(astrNames, aintKinds, i++, q.Name(), kKindQuery);
        }
        return platform::vbTrue;
    } catch (const platform::RuntimeError&) {
        return platform::vbFalse;
    }
}

platform::Boolean blnListUserTablesAndQueries(platform::dao::Database& db, QStringList& astrNames,
                                              std::vector<std::int16_t>& aintKinds) {
    platform::ui::AppPointerGuard hourglass;
    try {
        startList(astrNames, aintKinds);
        qsizetype n = 0;
        for (const auto& t : db.TableDefs()) {
            if (isUserTable(t.Name())) {
                put(astrNames, aintKinds, n++, t.Name(), kKindTable);
            }
        }
        // Queries continue numbering after the tables, so n counts only the tables that passed
        // isUserTable.
        for (const auto& q : db.QueryDefs()) {
            put(astrNames, aintKinds, n++, q.Name(), kKindQuery);
        }
        return platform::vbTrue;
    } catch (const platform::RuntimeError&) {
        return platform::vbFalse;
    }
}

}  // namespace utilities
