/*
 * Maps each engine field type to the form its stored value takes: truth values and currency count
 * as whole numbers, and dates as reals.
 */
#include "platform/dao/store/dialect.h"

#include "platform/dao/field_types.h"

namespace platform::dao {

StoredForm storedForm(int fieldType) {
    switch (fieldType) {
        case dbBoolean:
        case dbByte:
        case dbInteger:
        case dbLong:
        case dbCurrency:
            return StoredForm::Whole;
        case dbSingle:
        case dbDouble:
        case dbDate:
            return StoredForm::Real;
        case dbText:
        case dbMemo:
            return StoredForm::Text;
        // Any other type number, known or not, is kept as bytes.
        default:
            return StoredForm::Bytes;
    }
}

}  // namespace platform::dao
