/*
 * Converts preset Windows paths to host paths for Qt, turning blank input and any conversion error
 * into an empty string, and tells wildcard patterns from file names.
 */
#include "platform/comdlg/dialog_paths.h"

#include "platform/files/paths.h"
#include "platform/runtime/error.h"

namespace platform::comdlg {

QString hostPathOrEmpty(const QString& windowsPath) {
    if (windowsPath.trimmed().isEmpty()) {
        return {};
    }
    try {
        return files::toHostPath(windowsPath);
    } catch (const platform::RuntimeError&) {
        return {};
    }
}

bool isPattern(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

}  // namespace platform::comdlg
