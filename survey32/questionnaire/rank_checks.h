#pragma once
// The change handler of the nine rank boxes of question 1.3: it only informs (beep and a
// message); the entry stays in the box either way.
#include <QStringList>

namespace survey32 {

// `ranks` holds the texts of boxes 0 to 8; `k` is the box that changed.
void txtQuestion23_Change(const QStringList& ranks, int k);

}  // namespace survey32
