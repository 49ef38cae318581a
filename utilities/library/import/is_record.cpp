/*
 * Tells whether the field at a position of the recordset's current record holds a non-null value;
 * a runtime error, such as a position out of range, is shown and answered with false.
 */
#include "utilities/library/import/is_record.h"

#include "platform/runtime/error.h"
#include "utilities/errors/show_error.h"

namespace utilities {

platform::Boolean blnIsRecord(const platform::dao::Recordset& dataRecordset,
                              std::int16_t intPosition) {
    try {
        return platform::toBoolean(!dataRecordset[intPosition].Value().isNull());
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("blnIsRecord"),
                  QStringLiteral("Unable to determine data type"), {});
        return platform::vbFalse;
    }
}

}  // namespace utilities
