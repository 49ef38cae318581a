#include "platform/files/linked_file.h"

#include <QFileInfo>

namespace platform::files {

QString linkedFile(const QString& hostPath) {
    const QFileInfo info(hostPath);
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty()) {
        return real;
    }
    return info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}

}  // namespace platform::files
