/*
 * Walks the database's table definitions and compares upper-cased names. It returns the index of
 * the first match as a 16-bit position, or -1 when no name matches.
 */
#include "utilities/library/data/table_exists.h"

#include "platform/runtime/end_program.h"
#include "platform/runtime/error.h"
#include "platform/ui/pointer.h"
#include "utilities/errors/show_error.h"

namespace utilities {

std::int16_t blnTableExists(platform::dao::Database& db, const QString& strTable) {
    try {
        platform::ui::AppPointerGuard hourglass;
        const QString wanted = strTable.toUpper();
        const auto tables = db.TableDefs();
        for (int i = 0; i < tables.Count(); ++i) {
            if (tables[i].Name().toUpper() == wanted) {
                return static_cast<std::int16_t>(i);
            }
        }
        return -1;
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("blnTableExists"),
                  QStringLiteral("Error in blnTableExists "), QStringLiteral("Error"));
        // No value is returned after an error: the report is followed by ending the program with
        // code 1.
        platform::EndProgram(1);
    }
}

}  // namespace utilities
