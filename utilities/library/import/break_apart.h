#pragma once
// Splitting a text at every character of a delimiter set: no quoting, empty fields kept.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/runtime/boolean.h"

namespace utilities {

platform::Boolean blnBreakApart(const QString& strText, const QString& strDelimiters,
                                QStringList& astrParts, std::int16_t& intCount);

}  // namespace utilities
