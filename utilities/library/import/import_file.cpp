/*
 * Drives one text import. It checks that the input file and the destination table exist, creates
 * the error table when it is missing, and reads the destination's fields. It then opens both
 * recordsets and the input file and hands everything to blnImportFile_Sub. Each step runs only
 * while ok is still true, so the first failure skips the rest and the result is vbFalse.
 * ImportResources closes whatever was opened on every path, the runtime-error path included, which
 * shows the error and ends the program.
 */
#include "utilities/library/import/import_file.h"

#include <optional>

#include "platform/dao/recordset.h"
#include "platform/files/file_numbers.h"
#include "platform/runtime/end_program.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "utilities/errors/show_error.h"
#include "utilities/library/import/guarded_open.h"
#include "utilities/library/import/import_errors_table.h"
#include "utilities/library/import/import_lines.h"
#include "utilities/library/import/table_lookup.h"
#include "utilities/settings/path_helpers.h"

namespace utilities {

namespace dao = platform::dao;
namespace ui = platform::ui;

namespace {

// What the driver opened, closed in the stated order (input file, destination, error table) on
// every way out, the fatal one included.
struct ImportResources {
    std::optional<dao::Recordset> errors;
    std::optional<dao::Recordset> destination;
    std::optional<int> fileNumber;

    // close resets each member after closing it, so the destructor and the explicit calls never
    // close anything twice.
    ~ImportResources() { close(); }
    void close() {
        if (fileNumber) {
            // Each close swallows its own runtime error, so one failing close does not keep the
            // others from running.
            quietly([&] { platform::files::Close(*fileNumber); });
            fileNumber.reset();
        }
        if (destination) {
            quietly([&] { destination->Close(); });
            destination.reset();
        }
        if (errors) {
            quietly([&] { errors->Close(); });
            errors.reset();
        }
    }
    template <class Step>
    static void quietly(Step step) {
        try {
            step();
        } catch (const platform::RuntimeError&) {
        }
    }
};

}  // namespace

platform::Boolean blnImportFile(dao::Database& db, const QString& strFile, const QString& strTable,
                                const QString& strDelimiters) {
    ImportResources opened;
    try {
        bool ok = true;
        if (!platform::isTrue(blnFileExists(strFile, platform::vbFalse))) {
            ui::Beep();
            ui::MsgBox(QStringLiteral("Could not find the input file ") + strFile, ui::vbOKOnly,
                       QStringLiteral("Error"));
            ok = false;
        }
        if (ok && blnTableExists(db, strTable) == -1) {
            ok = false;
        }
        if (ok && blnTableExists(db, kImportErrorsTable) == -1) {
            // The creation result becomes ok, so a failed create stops the import before anything
            // is opened.
            ok = platform::isTrue(blnCreateKORVAImportErrors(db));
        }
        FieldList fields;
        std::int16_t fieldCount = 0;
        if (ok) {
            ok = platform::isTrue(IntListFields_SizeandTypeAll(db, strTable, fields));
            // The count is taken from the names array, and both the line check and the write loop
            // use it.
            fieldCount = static_cast<std::int16_t>(fields.names.size());
        }
        if (ok) {
            opened.errors = db.OpenRecordset(kImportErrorsTable);
            opened.destination = db.OpenRecordset(strTable);
        }
        if (ok) {
            // FreeFile picks an unused number. blnOpenFile may offer Retry for disk failures
            // before it gives up.
            std::int16_t fileNumber = static_cast<std::int16_t>(platform::files::FreeFile());
            ok = platform::isTrue(blnOpenFile(fileNumber, strFile, kModeInput, 0, 0, 0));
            if (ok) {
                // Recorded only after a successful open, so close never touches a number this call
                // did not open.
                opened.fileNumber = fileNumber;
            }
        }
        if (ok) {
            // Its result is ignored: once the file is open, ok stays true whatever became of the
            // lines. Refused lines show only in the error table and in gImportTally.
            blnImportFile_Sub(db, *opened.destination, *opened.errors,
                              static_cast<std::int16_t>(*opened.fileNumber), strTable, strFile,
                              fieldCount, fields, strDelimiters);
        }
        opened.close();
        return platform::toBoolean(ok);
    } catch (const platform::RuntimeError& e) {
        opened.close();
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("blnImportFile"),
                  QStringLiteral("Fatal Error in routine."), {});
        platform::EndProgram(1);
    }
}

}  // namespace utilities
