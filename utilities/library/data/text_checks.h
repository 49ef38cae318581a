#pragma once
// Escaping of quote and ampersand characters, key filters that refuse quotes, and the
// forbidden-character test. Each routine traps its own errors and reports them through ShowError.
#include <QString>
#include <cstdint>

#include "platform/runtime/boolean.h"

namespace utilities {

// Every double quote doubled (for SQL text literals).
QString strCheckQuote(const QString& strText);
// Every "&" doubled (so captions show it instead of underlining the next letter).
QString strCheckAmpersand(const QString& strText);

// Key-press filters: the caller replaces the key's code by the result, so 0 swallows the key.
// intCheckQuotes refuses a double quote or an apostrophe with a message box, intFilterAscii
// with a beep only.
std::int16_t intCheckQuotes(std::int16_t intKeyAscii, const QString& strTitle);
std::int16_t intFilterAscii(std::int16_t intKeyAscii);

// True when no character of strInvalid occurs in strText; otherwise False, after a box naming
// the first such character when blnMessage is True.
platform::Boolean blnCheckInvalid(const QString& strText, const QString& strInvalid,
                                  platform::Boolean blnMessage);

}  // namespace utilities
