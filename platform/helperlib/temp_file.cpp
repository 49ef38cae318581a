/*
 * Creates an empty file under a fresh name by trying the 65536 four-digit hexadecimal names,
 * starting at a random one, each created with O_EXCL. A name that exists is skipped. Any other
 * failure raises the host error, and FileAlreadyExists is raised only when every name is taken.
 */
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>

#include "platform/files/host_errors.h"
#include "platform/files/paths.h"
#include "platform/helperlib/helperlib.h"
#include "platform/runtime/error.h"

namespace platform::helperlib {

QString GetTempFile(const QString& folder, const QString& prefix) {
    const QString hostFolder = files::toHostPath(folder);
    const QString winFolder = files::fullWindowsPath(folder);
    // Start anywhere, so a folder full of earlier names does not cost a long walk.
    const auto start = static_cast<std::uint16_t>(QRandomGenerator::global()->generate());
    for (std::uint32_t i = 0; i < 0x10000; ++i) {
        // The 16-bit sum wraps, so from start 0xFFFE the names run FFFE, FFFF, 0000, and each
        // value is tried exactly once.
        const auto unique = static_cast<std::uint16_t>(start + i);
        // Padded to four upper-case digits: 0x2A gives "002A".
        const QString name = prefix +
                             QStringLiteral("%1").arg(unique, 4, 16, QLatin1Char('0')).toUpper() +
                             QStringLiteral(".TMP");
        const QString hostPath = hostFolder + QLatin1Char('/') + name;
        // O_EXCL: the name is ours only if nobody made it first.
        const int fd = ::open(QFile::encodeName(hostPath).constData(),
                              O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            // The file is made through the host path, but the path returned is the Windows form.
            return winFolder.endsWith(QLatin1Char('\\')) ? winFolder + name
                                                         : winFolder + QLatin1Char('\\') + name;
        }
        if (errno != EEXIST) {
            files::raiseHostError(errno, hostPath);
        }
    }
    raiseError(err::FileAlreadyExists);
}

}  // namespace platform::helperlib
