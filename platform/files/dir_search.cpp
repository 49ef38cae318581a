/*
 * Implements the directory search. findEntries resolves the folder part of a Windows pattern to a
 * host folder and keeps the names that are Windows names, match the name pattern and carry no
 * hidden, system or folder attribute the caller did not ask for; it then sorts them by name
 * without regard to case. Dir(pattern, attributes) stores that whole list in one process-wide
 * Search under its mutex, and Dir() hands out its names one at a time. Each new search replaces
 * the previous one.
 */
#include "platform/files/dir_search.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <mutex>

#include "platform/files/drives.h"
#include "platform/files/file_system.h"
#include "platform/files/win_path.h"
#include "platform/runtime/error.h"

namespace platform::files {

namespace {

// The state of Dir(): the names of the last search not yet returned.
struct Search {
    std::mutex mutex;
    // running turns false once the end has been reported, so a further Dir() raises instead of
    // returning "" again.
    bool running = false;
    QStringList names;
    qsizetype next = 0;
};

Search& search() {
    static Search state;
    return state;
}

// '*' any run, '?' one character or none at the end of the name; both strings case-folded.
bool globMatch(QStringView p, QStringView n) {
    qsizetype pi = 0;
    qsizetype ni = 0;
    qsizetype star = -1;
    qsizetype mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == u'?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == u'*') {
            star = pi++;
            mark = ni;
        } else if (star >= 0) {
            // Backtrack: the last '*' swallows one more character and the rest of the pattern is
            // tried again. For "a*c" against "abbc" the star grows over "b", then "bb", until 'c'
            // meets 'c'.
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    // Trailing '*' and '?' may match nothing, so "ab?" matches "ab".
    while (pi < p.size() && (p[pi] == u'*' || p[pi] == u'?')) {
        ++pi;
    }
    return pi == p.size();
}

bool hasDot(const QString& name) {
    return name.contains(u'.');
}

}  // namespace

bool matchesPattern(const QString& pattern, const QString& name) {
    const QString p = pattern.toCaseFolded();
    const QString n = name.toCaseFolded();
    if (p == u'*' || p == QLatin1String("*.*") || globMatch(p, n)) {
        return true;
    }
    // "name.*" also matches "name", and "name." matches only names without extension.
    if (p.endsWith(QLatin1String(".*")) && !hasDot(n)) {
        // "readme.*" fails the plain glob on "readme" because its '.' has nothing to meet, so the
        // pattern is tried again without its ".*".
        return globMatch(QStringView(p).chopped(2), n);
    }
    if (p.endsWith(u'.') && !hasDot(n)) {
        return globMatch(QStringView(p).chopped(1), n);
    }
    return false;
}

QList<DirEntry> findEntries(const QString& pattern, int attributes) {
    const QString text = pattern.isEmpty() ? QStringLiteral("*") : pattern;
    if (attributes & vbVolume) {
        const QString label = volumeLabel(detail::parseWindowsPath(text, true).drive);
        return label.isEmpty() ? QList<DirEntry>{} : QList<DirEntry>{{label, {}, vbVolume}};
    }
    const detail::WinPath parsed = detail::parseWindowsPath(text, true);
    const bool wholeFolder = parsed.trailingSeparator || parsed.parts.isEmpty();
    const QString namePattern = wholeFolder ? QStringLiteral("*") : parsed.parts.last();
    // Depth counts the path parts that name folders: all of them for a whole folder, otherwise all
    // but the last, which is the name pattern.
    const qsizetype depth = wholeFolder ? parsed.parts.size() : parsed.parts.size() - 1;
    const QString folder = detail::resolveHost(parsed, depth);
    const std::optional<QStringList> names = detail::folderEntries(folder);
    if (!names) {
        return {};  // a missing folder is an empty search, as on the platform
    }
    const bool isDriveRoot = depth == 0;  // a root lists no "." and ".."
    const int hiddenKinds = vbHidden | vbSystem | vbDirectory;
    QList<DirEntry> found;
    for (const QString& name : *names) {
        const bool dots = name == u'.' || name == QLatin1String("..");
        if ((dots && isDriveRoot) || !detail::isWindowsName(name) ||
            !matchesPattern(namePattern, name)) {
            continue;
        }
        const QString hostPath = folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
        int attr = 0;
        try {
            attr = hostAttributes(hostPath);
        } catch (const RuntimeError&) {
            continue;  // gone meanwhile, or a link to nowhere
        }
        // An entry is dropped when it carries a hidden, system or directory bit missing from
        // attributes. A hidden folder searched with only vbDirectory still has vbHidden left over,
        // so it is dropped.
        if ((attr & hiddenKinds & ~attributes) == 0) {
            found.append({name, hostPath, attr});
        }
    }
    // The listing order of the host is arbitrary; the platform's is by name.
    std::sort(found.begin(), found.end(), [](const DirEntry& a, const DirEntry& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return found;
}

QString Dir(const QString& pattern, int attributes) {
    // The search runs before the lock is taken, so only the swap of the stored list is guarded and
    // a slow folder does not hold the mutex.
    const QList<DirEntry> entries = findEntries(pattern, attributes);
    Search& state = search();
    std::lock_guard lock(state.mutex);
    state.names.clear();
    for (const DirEntry& e : entries) {
        state.names.append(e.name);
    }
    state.running = true;
    state.next = 0;
    if (state.names.isEmpty()) {
        state.running = false;
        return QLatin1String("");
    }
    return state.names.at(state.next++);
}

QString Dir() {
    Search& state = search();
    std::lock_guard lock(state.mutex);
    if (!state.running) {
        raiseError(err::InvalidProcedureCall);
    }
    if (state.next >= state.names.size()) {
        state.running = false;
        return QLatin1String("");
    }
    return state.names.at(state.next++);
}

}  // namespace platform::files
