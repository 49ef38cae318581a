#pragma once
// The drive table: which host folder each drive letter stands for. Defaults are C: = the
// user's home folder and Z: = the host root; the per-user file
// $XDG_CONFIG_HOME/melodrome/drives.conf (lines "C=/path", "C.label=MUSIC") overrides them
// letter by letter, and MELODROME_DRIVES ("C=/path;D=/other") overrides both. "D=" with no
// folder removes a letter. The table is read once per process; tests that change the
// environment call reloadDriveTable().
#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace platform::files {

struct Drive {
    QChar letter;  // upper case, 'A'..'Z'
    QString root;  // absolute host folder without trailing slash ("/" for the host root)
    QString label;
};

// The mapping of a letter (either case), or nullopt when the letter is not mapped.
std::optional<Drive> driveOf(QChar letter);

// The host folder of a drive that can be used now. Raises 68 (device unavailable) for a letter
// without mapping and 71 (disk not ready) when the mapped folder does not exist, like a drive
// with no disk in it.
QString driveRoot(QChar letter);

// The volume label: the configured one, else the root folder's name upper-cased (empty for
// the host root). Raises as driveRoot.
QString volumeLabel(QChar letter);

// The mapped letters, A to Z.
QList<QChar> logicalDrives();
// GetLogicalDrives: bit 0 for A, bit 25 for Z.
std::uint32_t logicalDriveMask();

// Reads the table again from the environment and the per-user file.
void reloadDriveTable();

}  // namespace platform::files
