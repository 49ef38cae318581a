/*
 * Fills a FieldList with the name, type and size of each field of a table, which is found by its
 * position among the database's table definitions.
 */
#include "utilities/library/import/table_lookup.h"

#include "platform/runtime/end_program.h"
#include "platform/runtime/error.h"
#include "utilities/errors/show_error.h"

namespace utilities {

platform::Boolean IntListFields_SizeandTypeAll(platform::dao::Database& db, const QString& strTable,
                                               FieldList& fields) {
    try {
        const std::int16_t position = blnTableExists(db, strTable);
        // blnTableExists gives -1 for a table it cannot find, and the answer is then false with
        // fields left untouched.
        if (position == -1) {
            return platform::vbFalse;
        }
        const auto tableFields = db.TableDefs()[position].Fields();
        fields = FieldList{};
        for (const auto& f : tableFields) {
            fields.names.append(f.Name());
            fields.types.push_back(static_cast<std::int16_t>(f.Type()));
            fields.sizes.push_back(static_cast<std::int16_t>(f.Size()));
        }
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()),
                  QStringLiteral("IntListFields_SizeandTypeAll"),
                  QStringLiteral("Error in IntListFields_SizeandTypeAll"), {});
        // A runtime error ends the program with status 1 after the message instead of returning.
        platform::EndProgram(1);
    }
}

}  // namespace utilities
