/*
 * Lists an open database's tables, queries and fields into the caller's arrays. The
 * table-and-query listing writes entry by entry through store, which grows both arrays together so
 * they stay parallel. The two field listings share listFields, which builds local lists and moves
 * them out only at the end. A table-listing error is reported and gives False, while a
 * field-listing error is reported and then ends the program.
 */
#include "utilities/library/data/listings.h"

#include "platform/runtime/end_program.h"
#include "platform/runtime/error.h"
#include "utilities/errors/show_error.h"
#include "utilities/library/data/busy_pointer.h"
#include "utilities/library/data/table_exists.h"

namespace utilities {

namespace {

// The kind codes written beside each name.
constexpr std::int16_t kTable = 1;
constexpr std::int16_t kQuery = 5;

// Grows both arrays to hold position i, keeping what they hold, and stores the entry there.
void store(QStringList& names, std::vector<std::int16_t>& types, qsizetype i, const QString& name,
           std::int16_t type) {
    // Both arrays grow together, so any index valid in names is also valid in types.
    if (names.size() <= i) {
        names.resize(i + 1);
        types.resize(static_cast<std::size_t>(i + 1), 0);
    }
    names[i] = name;
    types[static_cast<std::size_t>(i)] = type;
}

// The shared body of the two field listings; aintTypes is null for the names alone.
platform::Boolean listFields(platform::dao::Database& db, const QString& strTable,
                             QStringList& astrFields, std::vector<std::int16_t>* aintTypes,
                             const QString& routine, const QString& message) {
    try {
        // blnTableExists gives the table's position, or -1 when it is absent; the result is used
        // as an index, not as a Boolean.
        const std::int16_t position = blnTableExists(db, strTable);
        if (position == -1) {
            return platform::vbFalse;
        }
        const auto fields = db.TableDefs()[position].Fields();
        // Built locally so a failure partway through leaves the caller's arrays as they were.
        QStringList names;
        std::vector<std::int16_t> types;
        for (const auto& field : fields) {
            names.append(field.Name());
            // The engine's type code narrowed to 16 bits.
            types.push_back(static_cast<std::int16_t>(field.Type()));
        }
        astrFields = std::move(names);
        // Only IntListFieldsandTypeAll passes type storage, though the types are gathered either
        // way.
        if (aintTypes) {
            *aintTypes = std::move(types);
        }
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), routine, message, {});
        // Ends with exit code 1 once the report has been shown.
        platform::EndProgram(1);
    }
}

}  // namespace

platform::Boolean blnListTablesAndQueries(platform::dao::Database& db, QStringList& astrNames,
                                          std::vector<std::int16_t>& aintTypes) {
    try {
        // Held for the whole routine; busy lives until a return or throw leaves the try block.
        BusyPointer busy;
        // Both arrays start with one empty element, so entry 0 exists. The first table overwrites
        // it; with no tables or queries, that empty entry with kind 0 remains.
        astrNames = QStringList{QString()};
        aintTypes.assign(1, 0);
        qsizetype i = 0;
        // The engine's own tables too: nothing is filtered out.
        for (const auto& table : db.TableDefs()) {
            store(astrNames, aintTypes, i++, table.Name(), kTable);
        }
        const auto queries = db.QueryDefs();
        // Queries continue from the same i, so they follow the tables in one sequence.
        for (int q = 0; q < queries.Count(); ++q) {
            store(astrNames, aintTypes, i++, queries[q].Name(), kQuery);
        }
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("blnListTablesAndQueries"),
                  {}, {});
        return platform::vbFalse;
    }
}

platform::Boolean IntListFieldsAll(platform::dao::Database& db, const QString& strTable,
                                   QStringList& astrFields) {
    // No type storage is passed, so the gathered types are dropped.
    return listFields(db, strTable, astrFields, nullptr, QStringLiteral("IntListFieldsAll"),
                      QStringLiteral("Error in IntListFieldsAll "));
}

platform::Boolean IntListFieldsandTypeAll(platform::dao::Database& db, const QString& strTable,
                                          QStringList& astrFields,
                                          std::vector<std::int16_t>& aintTypes) {
    return listFields(db, strTable, astrFields, &aintTypes,
                      QStringLiteral("IntListFieldsandTypeAll"),
                      QStringLiteral("Error in IntListFieldsandTypeAll"));
}

}  // namespace utilities
