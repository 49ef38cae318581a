/*
 * Gets a file's title from the platform's GetFileTitleA, passing ANSI text into a fixed buffer and
 * trimming the NUL padding off the result.
 */
#include "utilities/library/data/file_title.h"

#include "platform/comdlg/file_title.h"
#include "platform/runtime/text_encoding.h"
#include "utilities/settings/open_file_dialog.h"

namespace utilities {

namespace {
constexpr int kBufferSize = 260;
}

QString strFileTitle(const QString& strPath) {
    QByteArray buffer(kBufferSize, '\0');
    // A non-zero return means no title was given, and the buffer is then not read.
    if (platform::comdlg::GetFileTitleA(platform::toAnsi(strPath), buffer, kBufferSize) != 0) {
        return {};
    }
    return strTrimNull(platform::fromAnsi(buffer));
}

}  // namespace utilities
