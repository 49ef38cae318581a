#pragma once
// Windows paths over the host. The programs speak Windows paths (drive letter, backslashes);
// this turns them into host paths and back. Names resolve without regard to case, component by
// component, where the exact host name does not exist; names that do not exist keep the case
// given. Relative paths and drive-relative paths ("C:file") resolve against the current drive
// and the current folder of each drive, which are process-wide as on the platform.
//
// Errors: 68 a drive letter without mapping, 71 a mapped drive whose folder is missing, 52 a
// bad name (empty, a character no Windows name can hold, a component longer than 255
// characters, a network path); a path too long for the host fails later with 76.
#include <QChar>
#include <QString>

namespace platform::files {

// The full Windows form: drive, root backslash, "." and ".." resolved, "/" read as "\".
// "C:\DATA\..\x.mdb" -> "C:\x.mdb"; "x.mdb" -> current folder of the current drive + "\x.mdb".
QString fullWindowsPath(const QString& winPath);

// The host path of a Windows path, resolved without regard to case.
QString toHostPath(const QString& winPath);

// As toHostPath, but the last component may hold the wildcards "*" and "?"; it is returned
// unresolved (lastComponent receives it) and the host folder is the result.
QString toHostFolderOfPattern(const QString& winPattern, QString* lastComponent);

// The Windows path of a host path through the drive whose root is the longest match
// ("/home/ann/x.mdb" is "C:\x.mdb" when C: is /home/ann). A relative host path is taken
// against the process's working folder. Raises 76 when no drive holds the path.
QString toWindowsPath(const QString& hostPath);

// A path that a person typed or picked: POSIX forms ("/home/ann/x.mdb", "~/x.mdb",
// "file:///...") become Windows paths; Windows forms are returned as they are.
QString fromUserPath(const QString& text);

// CurDir: the current folder of a drive ("C:\" or "C:\DATA"); a null letter means the current
// drive.
QString CurDir(QChar drive = QChar());
// ChDir: makes a folder the current folder of its drive; the current drive stays. 76 when the
// folder does not exist.
void ChDir(const QString& path);
// ChDrive: makes the drive of the first character current. Empty text does nothing.
void ChDrive(const QString& drive);

}  // namespace platform::files
