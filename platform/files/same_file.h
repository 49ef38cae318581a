#pragma once
// Whether two stat results describe one file: the same inode on the same device, whatever
// names lead to it.
#include <sys/stat.h>

namespace platform::files {

inline bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace platform::files
