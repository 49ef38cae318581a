/*
 * Adds 1-based name and extension positions, found from the last backslash and the last dot, to
 * the full Windows path.
 */
#include "platform/files/paths.h"
#include "platform/helperlib/helperlib.h"

namespace platform::helperlib {

QString GetFullPath(const QString& path, std::int32_t& position1, std::int32_t& namePos,
                    std::int32_t& extPos) {
    QString full = files::fullWindowsPath(path);
    // A folder path keeps its trailing backslash: its file-name part is empty.
    const bool folderPath = path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'));
    if (folderPath && !full.endsWith(QLatin1Char('\\'))) {
        full += QLatin1Char('\\');
    }
    const auto length = static_cast<std::int32_t>(full.size());
    position1 = 1;
    // "C:\DATA\x.mdb" (length 13) has its last backslash at index 7, so namePos is 9; "C:\DATA\"
    // gives 9 too, which is length + 1.
    namePos = static_cast<std::int32_t>(full.lastIndexOf(QLatin1Char('\\'))) + 2;
    const qsizetype dot = full.lastIndexOf(QLatin1Char('.'));
    // A dot before namePos lies in a folder name: "C:\A.B\x" gives extPos 9, length + 1; with no
    // dot, -1 + 1 is below namePos.
    extPos = dot + 1 >= namePos ? static_cast<std::int32_t>(dot) + 1 : length + 1;
    return full;
}

}  // namespace platform::helperlib
