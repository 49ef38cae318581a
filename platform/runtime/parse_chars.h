#pragma once
// The characters the number and date parsers treat alike.
#include <QChar>

namespace platform {

inline bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

inline bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace platform
