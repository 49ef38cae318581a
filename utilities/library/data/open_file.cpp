/*
 * Construction takes a free file number and opens the path on it. The destructor closes the file
 * only while open_ is set and swallows any close error. close() clears the flag before closing, so
 * a close that fails is not tried again by the destructor.
 */
#include "utilities/library/data/open_file.h"

#include "platform/runtime/error.h"

namespace utilities {

OpenFile::OpenFile(const QString& path, platform::files::OpenMode mode,
                   platform::files::OpenAccess access)
    : number_(platform::files::FreeFile()) {
    platform::files::Open(path, mode, number_, access);
    open_ = true;
}

OpenFile::~OpenFile() {
    if (open_) {
        try {
            platform::files::Close(number_);
        } catch (const platform::RuntimeError&) {
            // already leaving on an error of its own
        }
    }
}

void OpenFile::close() {
    open_ = false;
    platform::files::Close(number_);
}

}  // namespace utilities
