/*
 * Converts variant values, mapping Null to a caller's default, and rounds doubles. Conversion
 * errors are reported through ShowError rather than thrown. Each typed CheckNull passes its
 * conversion, routine name, message and fallbacks to one template, so the routines differ only in
 * these values.
 */
#include "utilities/library/data/null_conversions.h"

#include <cmath>

#include "platform/runtime/conversions.h"
#include "platform/runtime/error.h"
#include "platform/runtime/number_text.h"
#include "utilities/errors/show_error.h"

namespace utilities {

namespace {

// Null gives the default; a conversion that fails is reported and gives `onFailure`.
template <typename T, typename Convert>
T checkNull(const platform::Variant& vntValue, T fallback, Convert convert, const QString& routine,
            const QString& message, T onFailure) {
    // Null is tested before converting, so a Null never reaches the conversion and is never
    // reported.
    if (vntValue.isNull()) {
        return fallback;
    }
    try {
        return convert(vntValue);
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), routine, message, {});
        // Returned after the report; every caller passes its default here except lngCheckNull.
        return onFailure;
    }
}

}  // namespace

std::int16_t intCheckNull(const platform::Variant& vntValue, std::int16_t intDefault) {
    return checkNull(vntValue, intDefault, platform::CInt, QStringLiteral("intCheckNull"),
                     QStringLiteral("Unable to convert integer value!"), intDefault);
}

std::int32_t lngCheckNull(const platform::Variant& vntValue, std::int32_t lngDefault) {
    // On a failed conversion this returns 0, not lngDefault: text such as abc gives 0 even when
    // lngDefault is -1.
    return checkNull(vntValue, lngDefault, platform::CLng, QStringLiteral("lngCheckNull"),
                     QStringLiteral("Unable to convert Long value!"), std::int32_t{0});
}

float sngCheckNull(const platform::Variant& vntValue, float sngDefault) {
    return checkNull(vntValue, sngDefault, platform::CSng, QStringLiteral("sngCheckNull"),
                     QStringLiteral("Unable to convert Single value!"), sngDefault);
}

double dblCheckNull(const platform::Variant& vntValue, double dblDefault) {
    return checkNull(vntValue, dblDefault, platform::CDbl, QStringLiteral("dblCheckNull"),
                     QStringLiteral("Unable to convert Double value!"), dblDefault);
}

platform::Currency curCheckNull(const platform::Variant& vntValue, platform::Currency curDefault) {
    return checkNull(vntValue, curDefault, platform::CCur, QStringLiteral("curCheckNull"),
                     QStringLiteral("Unable to convert currency value!"), curDefault);
}

QString strCheckNull(const platform::Variant& vntValue, const QString& strDefault) {
    // This one reports without a routine name.
    return checkNull(vntValue, strDefault, platform::CStr, QString(),
                     QStringLiteral("Unable to chekc for Null value in string!"), strDefault);
}

double dblRound(double dblValue, std::int16_t intPlaces) {
    try {
        // The platform's doubles never hold infinities or NaN: arithmetic that would make one
        // overflows first.
        if (!std::isfinite(dblValue)) {
            // Raised so a non-finite input takes the same report path as a formatting failure.
            platform::raiseError(platform::err::Overflow);
        }
        // Negative places count as zero: -2 rounds to a whole number, not to hundreds.
        const int decimals = intPlaces > 0 ? intPlaces : 0;
        // Rounds by formatting to fixed decimals and reading the text back: 3.14159 with 2 places
        // becomes the text 3.14.
        return platform::CDbl(platform::formatFixed(dblValue, decimals));
    } catch (const platform::RuntimeError& e) {
        const QString value =
            std::isfinite(dblValue) ? platform::Str(dblValue) : QString::number(dblValue);
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("dblRound"),
                  QStringLiteral("Unable to round ") + value, {});
        // After the report, the input is returned unrounded.
        return dblValue;
    }
}

}  // namespace utilities
