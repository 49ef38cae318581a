#include "platform/files/kept_attributes.h"

#include <sys/xattr.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/files/host_errors.h"
#include "platform/runtime/error.h"

namespace platform::files {

namespace {

// The names of original's extended attributes, each ended by a zero byte.
std::vector<char> attributeNames(const QByteArray& original) {
    for (;;) {
        const ssize_t size = ::listxattr(original.constData(), nullptr, 0);
        if (size <= 0) {
            return {};  // none, or a file system without them
        }
        std::vector<char> names(static_cast<size_t>(size));
        const ssize_t got = ::listxattr(original.constData(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<size_t>(got));
            return names;
        }
        if (errno != ERANGE) {
            return {};
        }
    }
}

// Copies what can be copied: a file system without extended attributes, or one that refuses a
// name (a security label only the system sets), keeps the file as it is.
void copyExtendedAttributes(int fd, const QByteArray& original) {
    const std::vector<char> names = attributeNames(original);
    for (size_t at = 0; at < names.size();) {
        const char* name = names.data() + at;
        at += ::strlen(name) + 1;
        const ssize_t size = ::getxattr(original.constData(), name, nullptr, 0);
        if (size < 0) {
            continue;
        }
        std::vector<char> value(static_cast<size_t>(size));
        const ssize_t got = ::getxattr(original.constData(), name, value.data(), value.size());
        if (got >= 0) {
            (void)::fsetxattr(fd, name, value.data(), static_cast<size_t>(got), 0);
        }
    }
}

}  // namespace

void keepAttributes(int fd, const QString& fdPath, const QString& originalPath,
                    const struct stat& original) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) {
        raiseHostError(errno, fdPath);
    }
    if ((now.st_uid != original.st_uid || now.st_gid != original.st_gid) &&
        ::fchown(fd, original.st_uid, original.st_gid) != 0) {
        // Put in place as it is, someone else's database would become ours.
        raiseError(err::PermissionDenied);
    }
    copyExtendedAttributes(fd, QFile::encodeName(originalPath));
    // Last: a change of owner clears the set-id bits, and the access list sets the group bits.
    if (::fchmod(fd, original.st_mode & 07777) != 0) {
        raiseHostError(errno, fdPath);
    }
}

}  // namespace platform::files
