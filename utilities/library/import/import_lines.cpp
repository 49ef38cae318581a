/*
 * Reads the open input file line by line and turns each line into either one new destination
 * record or one error-table record. A line passes three gates in order: it is not blank, it splits
 * into exactly the expected number of fields, and every field passes intCheckFieldData. Only then
 * is a record added, the checked values written and Update called. LineTransaction brackets the
 * writes on gwsCurrent, so a refused line leaves no record. The refusal is logged after the
 * rollback, and gImportTally counts both outcomes.
 */
#include "utilities/library/import/import_lines.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "platform/files/file_numbers.h"
#include "platform/runtime/date_value.h"
#include "platform/runtime/end_program.h"
#include "platform/runtime/error.h"
#include "platform/runtime/number_text.h"
#include "utilities/errors/show_error.h"
#include "utilities/library/data/library_state.h"
#include "utilities/library/import/break_apart.h"
#include "utilities/library/import/field_check.h"

namespace utilities {

namespace dao = platform::dao;
using platform::Variant;

// Stays empty unless a caller sets it; the loop tests it before each call.
std::function<void(std::int32_t)> gImportProgress;
ImportTally gImportTally;

namespace {

// One line's transaction on gwsCurrent: rolled back unless committed.
class LineTransaction {
  public:
    // Starts the transaction at construction, so each object must be matched by commit, rollback
    // or its destructor.
    LineTransaction() { gwsCurrent.BeginTrans(); }
    ~LineTransaction() {
        // Still open means neither commit nor rollback ran, for example while an exception is
        // unwinding, so errors from this rollback are swallowed.
        if (open_) {
            try {
                gwsCurrent.Rollback();
            } catch (const platform::RuntimeError&) {
            }
        }
    }
    LineTransaction(const LineTransaction&) = delete;
    LineTransaction& operator=(const LineTransaction&) = delete;
    void commit() {
        // Cleared before committing, so if CommitTrans throws the destructor does not roll back as
        // well.
        open_ = false;
        gwsCurrent.CommitTrans();
    }
    void rollback() {
        open_ = false;
        gwsCurrent.Rollback();
    }

  private:
    bool open_ = true;
};

QString fieldCountText(std::int16_t required, std::int16_t found) {
    return platform::Str(Variant(required)) + QStringLiteral(" FIELDS REQUIRED AND ") +
           platform::Str(Variant(found)) + QStringLiteral(" IN LINE");
}

// Text fields of the error table hold at most their size; a longer reason or name is cut so
// that the refused line is still logged.
void setText(dao::Recordset& rs, const QString& name, const QString& text) {
    const dao::Field field = rs[name];
    const int size = field.Size();
    // A size of 0 or less is taken as no limit. With size 50, a 60-character table name keeps its
    // first 50 characters.
    field.setValue(Variant(size > 0 ? text.left(size) : text));
}

void logRefusal(dao::Recordset& rsErrors, const QString& table, const QString& file,
                const QString& error, std::int32_t line, const QString& text) {
    rsErrors.AddNew();
    rsErrors[QStringLiteral("Date")].setValue(Variant(platform::Now()));
    setText(rsErrors, QStringLiteral("Table"), table);
    setText(rsErrors, QStringLiteral("File"), file);
    setText(rsErrors, QStringLiteral("Error"), error);
    rsErrors[QStringLiteral("Import Line")].setValue(Variant(line));
    rsErrors[QStringLiteral("Import text")].setValue(Variant(text));
    rsErrors.Update();
}

}  // namespace

platform::Boolean blnImportFile_Sub(dao::Database& /*db*/, dao::Recordset& rsDest,
                                    dao::Recordset& rsErrors, std::int16_t intFileNumber,
                                    const QString& strTable, const QString& strFile,
                                    std::int16_t intFieldCount, const FieldList& fields,
                                    const QString& strDelimiters) {
    std::int32_t lngLine = 0;
    QStringList astrFields;
    // One status per field, indexed like the field arrays and overwritten for each line.
    std::vector<std::int16_t> aintStatus(static_cast<size_t>(intFieldCount));
    // Each value as checked, so that it is converted once, not again for the write.
    std::vector<Variant> avntValues(static_cast<size_t>(intFieldCount));
    // Reset on every call, so the tally describes only this import.
    gImportTally = {};
    try {
        while (!platform::files::Eof(intFileNumber)) {
            bool goOn = true;
            QString strError;
            ++lngLine;
            const QString strLine = platform::files::LineInput(intFileNumber);

            std::int16_t intCount = 0;
            // lngLine has already counted the blank line, so the line numbers in the error table
            // match the file.
            if (strLine.isEmpty()) {
                strError = QStringLiteral("BLANK LINE");
                goOn = false;
            }
            if (goOn) {
                goOn =
                    platform::isTrue(blnBreakApart(strLine, strDelimiters, astrFields, intCount));
            }
            // Empty fields count toward the total, so "a,,c" split on "," gives 3.
            if (goOn && intCount != intFieldCount) {
                strError = fieldCountText(intFieldCount, intCount);
                goOn = false;
            }
            if (goOn) {
                // Every field is checked even after one fails, so strError gathers all of the
                // line's complaints. A date may be rewritten in astrFields here.
                for (std::int16_t i = 0; i < intFieldCount; ++i) {
                    const auto k = static_cast<size_t>(i);
                    aintStatus[k] =
                        intCheckFieldData(fields.types[k], fields.sizes[k], fields.names[i],
                                          astrFields[i], strError, avntValues[k]);
                    if (aintStatus[k] == 0) {
                        goOn = false;
                    }
                }
            }

            // Created for every line, refused or not. A line refused earlier just rolls back an
            // empty transaction.
            LineTransaction transaction;
            if (goOn) {
                rsDest.AddNew();
                // Only fields whose status is 1 are written; skipped fields are left unset. The
                // loop stops at the first failed write.
                for (std::int16_t i = 0; i < intFieldCount && goOn; ++i) {
                    const auto k = static_cast<size_t>(i);
                    if (aintStatus[k] == 1) {
                        goOn = platform::isTrue(
                            WriteDatatoField(avntValues[k], fields.types[k], rsDest, i));
                    }
                }
                if (!goOn) {
                    strError += QStringLiteral("UPDATE FAILED WHILST WRITING TO FIELDS");
                }
            }
            if (goOn) {
                try {
                    // An Update error is shown on screen and also appended to strError, so it is
                    // logged with the line as well.
                    rsDest.Update();
                } catch (const platform::RuntimeError& e) {
                    ShowError(platform::errorNumber16(e.number()),
                              QStringLiteral("blnImportFile_Sub"), e.description(), {});
                    strError += QStringLiteral("FAILED UPDATE WITH ") + e.description();
                    goOn = false;
                }
            }
            if (goOn) {
                transaction.commit();
                ++gImportTally.added;
            } else {
                // A failed write or Update leaves the AddNew pending. A line refused before AddNew
                // finds EditMode at dbEditNone and skips this.
                if (rsDest.EditMode() != dao::dbEditNone) {
                    rsDest.CancelUpdate();  // the abandoned record stays out of the table
                }
                transaction.rollback();
                // Logged after the rollback, so rolling back the line's transaction cannot remove
                // the error record.
                logRefusal(rsErrors, strTable, strFile, strError, lngLine, strLine);
                ++gImportTally.logged;
            }
            // Let go of the values so the next line's split can reuse the fields' memory.
            std::fill(avntValues.begin(), avntValues.end(), Variant());
            if (gImportProgress) {
                gImportProgress(lngLine);
            }
        }
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("blnImportFile_Sub"),
                  e.description(), {});
        platform::EndProgram(1);
    }
}

}  // namespace utilities
