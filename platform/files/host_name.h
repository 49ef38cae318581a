#pragma once
// A host path as the system calls take it: in the file-name encoding of the system.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform::files {

inline QByteArray encoded(const QString& hostPath) {
    return QFile::encodeName(hostPath);
}

}  // namespace platform::files
