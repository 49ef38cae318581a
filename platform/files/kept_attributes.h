#pragma once
// What a file keeps when another takes its place: a replacement changes the content and
// nothing else, so a private database stays private and stays its owner's.
#include <sys/stat.h>
#include <QString>

namespace platform::files {

// Gives the file open as fd (host path fdPath) the owner, group and mode of original (its stat
// and host path), and its extended attributes, the access control list among them, where both
// file systems have them. Raises 70 when the owner or group cannot be kept.
void keepAttributes(int fd, const QString& fdPath, const QString& originalPath,
                    const struct stat& original);

}  // namespace platform::files
