/*
 * Blank or whitespace-only paths give an empty string; any other path goes untrimmed to
 * files::toHostPath.
 */
#include "platform/dao/engine_path.h"

#include "platform/files/paths.h"

namespace platform::dao {

QString engineHostPath(const QString& path) {
    return path.trimmed().isEmpty() ? QString() : files::toHostPath(path);
}

}  // namespace platform::dao
