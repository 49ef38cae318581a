/*
 * Picks a file's line ends once from its first block, then finds each line's break by searching
 * for a single byte.
 */
#include "platform/files/line_ends.h"

#include <cstring>

namespace platform::files {

LineEnds lineEndsOf(QByteArrayView firstBlock) {
    return firstBlock.contains('\r') ? LineEnds::Cr : LineEnds::Lf;
}

const char* lineBreak(const char* begin, const char* end, LineEnds ends) {
    // Undecided searches for CR here, since only Lf selects LF.
    const char wanted = ends == LineEnds::Lf ? '\n' : '\r';
    const auto* found = static_cast<const char*>(std::memchr(begin, wanted, end - begin));
    return found != nullptr ? found : end;
}

}  // namespace platform::files
