#pragma once
// A symbolic link as another user would leave it in a shared folder: made here, then given to
// that user (only root may do that; a test asks canPlantLinks() and skips otherwise).
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace testing_support {

// The user that plants the links: nobody, with no account of its own on most systems.
inline constexpr uid_t kPlanterUid = 65534;

inline bool canPlantLinks() {
    return ::geteuid() == 0;
}

// Makes hostLink a link to target owned by owner; false when that failed.
inline bool plantLink(const QString& target, const QString& hostLink, uid_t owner = kPlanterUid) {
    const QByteArray link = QFile::encodeName(hostLink);
    return ::symlink(QFile::encodeName(target).constData(), link.constData()) == 0 &&
           ::lchown(link.constData(), owner, owner) == 0;
}

}  // namespace testing_support
