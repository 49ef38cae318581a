/*
 * Takes the last path component as a file title, checks that it is a valid name and fits the
 * buffer, then copies it into the caller's buffer with a NUL.
 */
#include "platform/comdlg/file_title.h"

#include <algorithm>

namespace platform::comdlg {

namespace {

bool isValidName(const QByteArray& name) {
    return !name.isEmpty() && std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 32 || QByteArray("*?\"<>|").contains(c);
    });
}

}  // namespace

std::int16_t GetFileTitleA(const QByteArray& lpszFile, QByteArray& lpszTitle,
                           std::uint16_t cchSize) {
    // The cut falls after the last backslash, slash or colon, so C:a.txt gives a.txt. A path
    // ending in a separator gives an empty title, which is rejected.
    const qsizetype cut = std::max(
        {lpszFile.lastIndexOf('\\'), lpszFile.lastIndexOf('/'), lpszFile.lastIndexOf(':')});
    const QByteArray title = lpszFile.mid(cut + 1);
    if (!isValidName(title)) {
        return -1;
    }
    if (title.size() + 1 > cchSize) {
        return static_cast<std::int16_t>(std::min<qsizetype>(title.size() + 1, INT16_MAX));
    }
    // The buffer is only ever grown to cchSize, never shrunk, before the title is written.
    if (lpszTitle.size() < cchSize) {
        lpszTitle.resize(cchSize, '\0');
    }
    lpszTitle.replace(0, title.size() + 1, title + '\0');
    return 0;
}

}  // namespace platform::comdlg
