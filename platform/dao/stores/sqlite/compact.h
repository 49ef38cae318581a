#pragma once
#include <QString>

namespace platform::dao {

// Writes a compacted copy of source to destination: 3204 when destination exists, 3196 when the
// source is open elsewhere; the source stays as it is.
void compactDatabase(const QString& source, const QString& destination);

}  // namespace platform::dao
