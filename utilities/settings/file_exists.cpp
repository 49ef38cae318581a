#include "platform/files/dir_search.h"
#include "platform/files/file_system.h"
#include "platform/runtime/error.h"
#include "platform/runtime/trim.h"
#include "utilities/errors/show_error.h"
#include "utilities/settings/path_helpers.h"

namespace utilities {

platform::Boolean blnFileExists(const QString& path, platform::Boolean silent) {
    namespace files = platform::files;
    try {
        // Normal files only: hidden, system and directory entries are not "the file".
        if (files::Dir(path, files::vbNormal).isEmpty()) {
            return platform::vbFalse;
        }
        // A pattern never counts as an existing file, even when it matches one.
        const bool pattern = path.contains(QLatin1Char('?')) || path.contains(QLatin1Char('*'));
        return platform::toBoolean(!pattern && !platform::Trim(path).isEmpty());
    } catch (const platform::RuntimeError& e) {
        if (!platform::isTrue(silent)) {
            ShowError(platform::errorNumber16(e.number()), "blnFileExists", "File does not exist.",
                      "Error");
        }
        return platform::vbFalse;
    }
}

}  // namespace utilities
