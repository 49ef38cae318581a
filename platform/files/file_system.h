#pragma once
// Whole-file operations on Windows paths: attributes, length, time, copy, delete, rename and
// folders. A file that is open anywhere (a file number of this layer or the database engine, in
// this process or another) cannot be copied, deleted or renamed: 70 (permission denied).
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace platform::files {

// The platform's attribute bits.
inline constexpr int vbNormal = 0;
inline constexpr int vbReadOnly = 1;  // no write permission
inline constexpr int vbHidden = 2;    // the name begins with "."
inline constexpr int vbSystem = 4;    // never set on this host
inline constexpr int vbVolume = 8;    // only in a Dir search: the volume label
inline constexpr int vbDirectory = 16;
inline constexpr int vbArchive = 32;  // every regular file

int GetAttr(const QString& path);
// FileLen: the length in bytes. 75 for a folder.
std::int64_t FileLen(const QString& path);
// FileDateTime: the last modification, local time.
QDateTime FileDateTime(const QString& path);

// FileCopy: copies over an existing destination, atomically (copyFileAtomically): 75 for a
// read-only destination or a folder on either side; a failed copy leaves the destination as
// it was.
void FileCopy(const QString& source, const QString& destination);
// Kill: deletes the normal files matching a path whose name may hold "*" and "?". 53 when none
// matches, 75 for a read-only file.
void Kill(const QString& pattern);
// Name oldPath As newPath: renames or moves a file or folder. 53 when oldPath is missing, 58
// when newPath exists (a change of case only is allowed).
void Name(const QString& oldPath, const QString& newPath);
// MkDir: 75 when it exists, 76 when its parent is missing.
void MkDir(const QString& path);
// RmDir: 75 when not empty, 76 when missing.
void RmDir(const QString& path);

// The attributes of a host file or folder (raises the host's error when it is missing).
int hostAttributes(const QString& hostPath);
// No write permission for this process, or no write permission for anyone: the read-only
// attribute, also for the superuser, whom the host would let write.
bool isReadOnlyHostFile(const QString& hostPath);

}  // namespace platform::files
