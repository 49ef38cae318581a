/*
 * Removes leading and trailing space characters only; text made of nothing but spaces gives an
 * empty string.
 */
#include "platform/runtime/trim.h"

namespace platform {

QString Trim(const QString& text) {
    const QChar blank(QLatin1Char(' '));
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == blank) {
        ++first;
    }
    while (end > first && text[end - 1] == blank) {
        --end;
    }
    return text.mid(first, end - first);
}

}  // namespace platform
