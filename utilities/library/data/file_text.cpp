/*
 * Reads and writes small files whole through the platform's numbered-file calls, each opened by
 * constructing an OpenFile. The routines differ in how errors leave them. WriteFileText lets them
 * through. intWriteFileLine traps them and returns the last error number. strReadFileText traps
 * them and can hand the error back through vntError.
 */
#include "utilities/library/data/file_text.h"

#include "platform/files/file_numbers.h"
#include "platform/files/file_system.h"
#include "utilities/library/data/open_file.h"
#include "utilities/settings/file_location.h"

namespace utilities {

using platform::files::OpenAccess;
using platform::files::OpenMode;

platform::Boolean blnFileReadable(const QString& strPath) {
    // Delegates whole to bFileAccessible; this routine adds nothing to its result.
    return bFileAccessible(strPath);
}

void WriteFileText(const QString& strPath, const QString& strText) {
    OpenFile file(strPath, OpenMode::Output);
    platform::files::Print(file.number(), strText);
    file.close();
}

std::int16_t intWriteFileLine(const QString& strPath, const QString& strText) {
    std::int32_t lastError = 0;
    // Kept in an optional so a failing open leaves it empty, and the steps below can tell.
    std::optional<OpenFile> file;
    try {
        file.emplace(strPath, OpenMode::Output);
    } catch (const platform::RuntimeError& e) {
        lastError = e.number();
    }
    // Writing and closing go on after each other's errors, but only on a file that opened:
    // on one that did not they would only bury the open's error under "bad file number".
    if (file) {
        try {
            platform::files::PrintLine(file->number(), strText);
        } catch (const platform::RuntimeError& e) {
            // Each later error overwrites the earlier number. A failed print followed by a failed
            // close returns the close's number.
            lastError = e.number();
        }
        try {
            file->close();
        } catch (const platform::RuntimeError& e) {
            lastError = e.number();
        }
    }
    // Narrowed to the 16-bit number the header promises; it is 0 when every step succeeded.
    return platform::errorNumber16(lastError);
}

QString strReadFileText(const QString& strPath, std::optional<platform::RuntimeError>* vntError) {
    try {
        // Binary mode with read access returns the bytes as stored, without line-end handling.
        OpenFile file(strPath, OpenMode::Binary, OpenAccess::Read);
        // LOF gives the file's length, so Input reads everything in one call.
        const QString text =
            platform::files::Input(platform::files::LOF(file.number()), file.number());
        file.close();
        return text;
    } catch (const platform::RuntimeError& e) {
        if (vntError != nullptr) {
            *vntError = e;
        }
        // This is the same empty text an empty file gives, so a caller that must tell the two
        // apart passes vntError.
        return {};
    }
}

}  // namespace utilities
