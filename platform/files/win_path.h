#pragma once
// Parsing of Windows paths into drive and components, shared by the path, search and file
// operations of this module (not part of its interface).
#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::files::detail {

struct WinPath {
    QChar drive;        // upper case
    QStringList parts;  // components below the drive's root, "." and ".." resolved
    bool trailingSeparator = false;

    QString text() const;  // "C:\DATA\x.mdb"
};

// The full form of a Windows path against the current drive and folders. Raises 52 for a bad
// name; the last component may hold "*" and "?" when wildcardsInLast.
WinPath parseWindowsPath(const QString& text, bool wildcardsInLast = false);

// A name that a Windows file can have: at most 255 characters, none of <>:"|\ or controls,
// and "*" or "?" only when wildcards.
bool isWindowsName(QStringView name, bool wildcards = false);

// The names in a host folder ("." and ".." included), or nullopt when it cannot be listed.
std::optional<QStringList> folderEntries(const QString& hostFolder);

// The host path of the parsed path's first `count` components (all when -1), each resolved
// without regard to case where the exact name does not exist. Raises 68/71 for the drive.
QString resolveHost(const WinPath& path, qsizetype count = -1);

}  // namespace platform::files::detail
