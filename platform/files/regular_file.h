#pragma once
// Opening a file whose content is read or written as a whole. A FIFO, device or socket in its
// place would block the open or the reads for ever, so only regular files are opened.
#include <sys/types.h>
#include <QString>

#include "platform/files/unique_fd.h"

namespace platform::files {

// Opens hostPath with flags (as open(2)) without waiting on whatever the name is, then refuses
// (75) anything that is not a regular file; the descriptor returned blocks as usual.
UniqueFd openRegularFile(const QString& hostPath, int flags, mode_t mode = 0);

}  // namespace platform::files
