#include "utilities/library/import/break_apart.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/error.h"
#include "utilities/errors/show_error.h"

namespace utilities {

platform::Boolean blnBreakApart(const QString& strText, const QString& strDelimiters,
                                QStringList& astrParts, std::int16_t& intCount) {
    try {
        // Parts are written into the elements the array already has, so a caller that splits
        // line after line into the same array reuses their memory.
        const QChar* text = strText.constData();
        qsizetype n = 0;
        const auto put = [&](qsizetype from, qsizetype length) {
            if (n == astrParts.size()) {
                astrParts.append(QString());
            }
            QString& part = astrParts[n++];
            part.resize(length);
            std::copy(text + from, text + from + length, part.data());
        };
        qsizetype start = 0;
        const auto split = [&](auto isDelimiter) {
            for (qsizetype j = 0; j < strText.size(); ++j) {
                if (isDelimiter(text[j])) {
                    put(start, j - start);
                    start = j + 1;
                }
            }
        };
        // Lines of an import pass through here one by one: one comparison per character for the
        // usual single delimiter, a plain loop over the few delimiters otherwise.
        const QStringView delimiters(strDelimiters);
        if (delimiters.size() == 1) {
            const QChar delimiter = delimiters.front();
            split([delimiter](QChar c) { return c == delimiter; });
        } else {
            split([delimiters](QChar c) {
                for (const QChar d : delimiters) {
                    if (d == c) {
                        return true;
                    }
                }
                return false;
            });
        }
        put(start, strText.size() - start);
        astrParts.resize(n);
        // The count is a 16-bit integer: more parts than it holds overflow.
        if (astrParts.size() > std::numeric_limits<std::int16_t>::max()) {
            platform::raiseError(platform::err::Overflow);
        }
        intCount = static_cast<std::int16_t>(astrParts.size());
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        ShowError(platform::errorNumber16(e.number()), QStringLiteral("blnBreakApart"),
                  QStringLiteral("Cannot break string into Array."), QStringLiteral("Error"));
        return platform::vbFalse;
    }
}

}  // namespace utilities
