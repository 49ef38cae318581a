#pragma once
// Dir: the directory search with the platform's attribute semantics. Normal files (read-only and
// archived included) always match; hidden entries only with vbHidden, folders only with
// vbDirectory (a hidden folder needs both); vbVolume returns the drive's volume label and
// nothing else. Wildcards "*" and "?" in the name, without regard to case; "*.*" matches every
// name. A folder path ending in "\" lists that folder. Host names that no Windows name can
// hold are never listed.
#include <QString>
#include <QStringList>

namespace platform::files {

struct DirEntry {
    QString name;      // Windows name as listed
    QString hostPath;  // the host path of the entry
    int attributes = 0;
};

// Dir(pattern, attributes): starts a search and returns the first name, or "" when none
// matches. The drive and folder errors of paths.h apply.
QString Dir(const QString& pattern, int attributes = 0);
// Dir(): the next name of the last search, "" at its end; 5 when no search is running.
QString Dir();

// The whole result of a search, without touching Dir's state (Kill uses it).
QList<DirEntry> findEntries(const QString& pattern, int attributes);

// True when name matches the pattern ("*", "?", case-insensitive, the platform's "*.*").
bool matchesPattern(const QString& pattern, const QString& name);

}  // namespace platform::files
