#pragma once
// Where a line read by Line Input ends. The platform ends lines at CR and at CR LF; a lone LF is
// text inside the line, as spreadsheets write a break inside a quoted cell between rows that
// end in CR LF. Files made on Linux hold no CR at all and end their lines at LF. Which of the
// two a file is gets decided once, on the first block read from it: any CR there makes it a
// CR file.
#include <QByteArrayView>

namespace platform::files {

enum class LineEnds {
    Undecided,
    Cr,  // CR or CR LF ends a line; LF alone does not
    Lf,  // LF ends a line (a CR just before it belongs to the end)
};

LineEnds lineEndsOf(QByteArrayView firstBlock);

// The first byte in [begin, end) at which a line ends under ends (CR or LF), or end.
const char* lineBreak(const char* begin, const char* end, LineEnds ends);

}  // namespace platform::files
