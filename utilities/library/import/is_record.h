#pragma once
// Does a field of the data control's current record hold a value?
#include <cstdint>

#include "platform/dao/recordset.h"
#include "platform/runtime/boolean.h"

namespace utilities {

// The data control is represented by its Recordset, which is all the test reads of it.
platform::Boolean blnIsRecord(const platform::dao::Recordset& dataRecordset,
                              std::int16_t intPosition);

}  // namespace utilities
