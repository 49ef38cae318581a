#include "platform/files/paths.h"
#include "platform/helperlib/helperlib.h"

namespace platform::helperlib {

QString GetFullPath(const QString& path, std::int32_t& position1, std::int32_t& namePos,
                    std::int32_t& extPos) {
    const QString full = files::fullWindowsPath(path);
    const auto length = static_cast<std::int32_t>(full.size());
    position1 = 1;
    namePos = static_cast<std::int32_t>(full.lastIndexOf(QLatin1Char('\\'))) + 2;
    const qsizetype dot = full.lastIndexOf(QLatin1Char('.'));
    extPos = dot + 1 >= namePos ? static_cast<std::int32_t>(dot) + 1 : length + 1;
    return full;
}

}  // namespace platform::helperlib
