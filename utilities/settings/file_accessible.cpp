/*
 * Tells whether a file can be reached by asking the platform for its length; any runtime error
 * from that call means false.
 */
#include "platform/files/file_system.h"
#include "platform/runtime/error.h"
#include "utilities/settings/file_location.h"

namespace utilities {

platform::Boolean bFileAccessible(const QString& path) {
    try {
        platform::files::FileLen(path);
        return platform::vbTrue;
    } catch (const platform::RuntimeError&) {
        return platform::vbFalse;
    }
}

}  // namespace utilities
