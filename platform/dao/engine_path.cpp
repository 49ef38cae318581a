#include "platform/dao/engine_path.h"

namespace platform::dao {

// Host paths pass through until the files layer maps drive letters.
QString engineHostPath(const QString& path) { return path; }

}  // namespace platform::dao
