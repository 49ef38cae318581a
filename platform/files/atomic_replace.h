#pragma once
// The one way to put a file in place of another. The new content is flushed to disk, then
// renamed over the target in one step, then the folder is flushed: a crash at any moment
// leaves the old file or the new one, never neither and never a half. Both refuse a file open
// anywhere (70), a read-only target (75) and anything but a regular file (75). The new file
// keeps the replaced file's owner, group, mode and extended attributes, and a symbolic link
// keeps naming it: the file the link names is the one replaced. Only links of this user or of
// root are followed (linkedFileToWrite); a target behind anyone else's link is refused (70).
#include <QString>
#include <functional>

namespace platform::files {

// Puts newFile in place of target (Windows paths); newFile is gone afterwards. A newFile on
// another file system is first copied into target's folder.
void replaceFile(const QString& newFile, const QString& target);
// Whether a copy is on disk before it counts as done. A scratch copy that is later put in place
// (replaceFile flushes what it puts in place) or deleted need not be: skipping the flush spares
// the disk a write of data that may never be needed there.
enum class CopyFlush { Now, Deferred };

// Looks at the finished copy (its host path) before it is put in place, and raises to keep the
// destination as it was: what is checked is exactly what would replace it. It runs once the
// copy is flushed, unless a source check stands for it.
using CopyCheck = std::function<void(const QString& hostCopy)>;

// May stand in for the copy's check: looks at the source (its host path) while the copy is made,
// so that the two cost the time of the longer, and says whether it passes (a raise is a no). It
// stands for the copy's check only when it passes and the source is the same unchanged file
// (size, modification and change times) after both; otherwise the copy is checked after all.
// It runs on a thread of its own, so it must not touch the windows, and it must not write the
// file it looks at.
using SourceCheck = std::function<bool(const QString& hostSource)>;

// Runs once the copy is made and checked, just before it replaces an existing destination (its
// host path), which is still in place: to keep the destination's content under another name.
// A raise keeps the destination as it was.
using BeforeReplace = std::function<void(const QString& hostDestination)>;

// Copies source to destination through a temporary file beside destination, then replaces
// atomically. A failed copy (disk full, I/O error) or a copy that check refuses removes the
// temporary file and leaves the destination as it was.
void copyFileAtomically(const QString& source, const QString& destination,
                        CopyFlush flush = CopyFlush::Now, const CopyCheck& check = {},
                        const SourceCheck& sourceCheck = {},
                        const BeforeReplace& beforeReplace = {});

// Everything a copy of source to destination would check, without writing the bytes: the
// source a regular file that is readable and open nowhere, the destination replaceable, a file
// creatable beside it and room there for the source's size. For a copy that would be deleted
// before anything reads it; raises what the copy would raise.
void checkFileCopy(const QString& source, const QString& destination);

// The same on host paths, for modules that work on host paths (the database engine).
void replaceHostFile(const QString& newHostFile, const QString& hostTarget);
void copyHostFileAtomically(const QString& hostSource, const QString& hostDestination,
                            CopyFlush flush = CopyFlush::Now, const CopyCheck& check = {},
                            const SourceCheck& sourceCheck = {},
                            const BeforeReplace& beforeReplace = {});
void checkHostCopy(const QString& hostSource, const QString& hostDestination);

// Moves a file or folder to a name that must not exist (58 when it does, checked atomically);
// a file on another file system is copied, flushed, and then deleted at its old place.
void moveHostFile(const QString& hostFrom, const QString& hostTo);

}  // namespace platform::files
