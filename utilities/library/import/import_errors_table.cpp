/*
 * Creates the import's error table with the six fields the import loop's logRefusal fills. These
 * are a date, the table name up to 50 characters, the file and the reason up to 255 each, the line
 * number as a Long, and the refused line as Memo.
 */
#include "utilities/library/import/import_errors_table.h"

#include "platform/dao/field_types.h"
#include "platform/runtime/error.h"
#include "platform/ui/pointer.h"
#include "utilities/errors/show_error.h"

namespace utilities {

namespace dao = platform::dao;

const QString kImportErrorsTable = QStringLiteral("KORVA Import Errors");

platform::Boolean blnCreateKORVAImportErrors(platform::dao::Database& db) {
    try {
        dao::TableDef table = db.CreateTableDef(kImportErrorsTable);
        auto fields = table.Fields();
        fields.Append(table.CreateField(QStringLiteral("Date"), dao::dbDate));
        fields.Append(table.CreateField(QStringLiteral("Table"), dao::dbText, 50));
        fields.Append(table.CreateField(QStringLiteral("File"), dao::dbText, 255));
        fields.Append(table.CreateField(QStringLiteral("Error"), dao::dbText, 255));
        fields.Append(table.CreateField(QStringLiteral("Import Line"), dao::dbLong));
        fields.Append(table.CreateField(QStringLiteral("Import text"), dao::dbMemo));
        // Appending the definition to TableDefs is the step that adds the table to the database;
        // the fields above only describe it.
        db.TableDefs().Append(table);
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        platform::ui::setAppPointer(platform::ui::vbDefault);
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("blnCreateKORVAImportErrors"),
                  {}, {});
        return platform::vbFalse;
    }
}

}  // namespace utilities
