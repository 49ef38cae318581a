#include "platform/files/linked_file.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <climits>
#include <vector>

#include "platform/files/host_name.h"
#include "platform/runtime/error.h"

namespace platform::files {

namespace {

// As many links as the system itself follows in one path; a longer chain fails there (ELOOP).
constexpr int kMaxLinks = 40;

bool trustedLinkOwner(uid_t owner) {
    return owner == ::geteuid() || owner == 0;
}

// Where a link at path points. A relative target counts from the link's folder as the system
// reads it, so the text is not cleaned ("dir/.." need not be where the text says).
QString linkTarget(const QString& path, const struct stat& st) {
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t length = ::readlink(encoded(path).constData(), target.data(), target.size());
    if (length < 0) {
        return path;  // gone meanwhile: what is there now is met by the write itself
    }
    const QString text = QFile::decodeName(QByteArray(target.data(), length));
    if (text.startsWith(QLatin1Char('/'))) {
        return text;
    }
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1) + text;
}

}  // namespace

QString linkedFile(const QString& hostPath) {
    const QFileInfo info(hostPath);
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty()) {
        return real;
    }
    return info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}

QString linkedFileToWrite(const QString& hostPath) {
    QString path =
        QDir::isAbsolutePath(hostPath) ? hostPath : QDir::currentPath() + u'/' + hostPath;
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat st {};
        if (::lstat(encoded(path).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return linkedFile(path);
        }
        if (!trustedLinkOwner(st.st_uid)) {
            raiseError(err::PermissionDenied);
        }
        path = linkTarget(path, st);
    }
    return linkedFile(path);
}

}  // namespace platform::files
