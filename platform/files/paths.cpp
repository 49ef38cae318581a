/*
 * Keeps the current drive and each drive's current folder in one process-wide state behind a
 * mutex, filled from the working folder on first use, and parses Windows paths against it into a
 * drive plus cleaned components. resolveHost walks those components down from the drive's host
 * root, taking the exact name where it exists and otherwise a case-insensitive match.
 * toWindowsPath goes the other way through the drive with the longest root holding the host path.
 * CurDir, ChDir and ChDrive read and change the shared state.
 */
#include "platform/files/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <array>
#include <memory>
#include <mutex>

#include "platform/files/drives.h"
#include "platform/files/win_path.h"
#include "platform/runtime/error.h"

namespace platform::files {

namespace {

// The current drive and the current folder of each drive, process-wide as on the platform.
struct CurrentFolders {
    std::mutex mutex;
    bool initialised = false;
    // Stays C when the working folder lies on no drive.
    QChar drive = u'C';
    // Indexed by driveIndex, A as 0 to Z as 25; each list holds a folder's components without
    // separators, empty for the root.
    std::array<QStringList, 26> folders;
};

CurrentFolders& current() {
    static CurrentFolders state;
    return state;
}

int driveIndex(QChar letter) {
    return letter.toUpper().unicode() - u'A';
}

bool isDriveLetter(QChar c) {
    const char16_t u = c.toUpper().unicode();
    return u >= u'A' && u <= u'Z';
}

// The process starts in the folder it was started from, when a drive holds that folder.
void initialiseLocked(CurrentFolders& state) {
    if (state.initialised) {
        return;
    }
    // Set before the attempt, so a working folder on no drive is not looked up again on every
    // call.
    state.initialised = true;
    try {
        const QString win = toWindowsPath(QDir::currentPath());
        state.drive = win.at(0);
        // "C:\DATA\X" gives drive C and, after dropping "C:\", the components ["DATA", "X"].
        state.folders[driveIndex(state.drive)] = win.mid(3).split(u'\\', Qt::SkipEmptyParts);
    } catch (const RuntimeError&) {
        // C keeps its empty folder list, so the current folder is then C's root.
        state.drive = u'C';
    }
}

// The entry of folder whose name equals name without regard to case; the first in sorted
// order when several do, so the choice does not depend on the listing order.
QString findWithoutCase(const QString& folder, const QString& name) {
    QString found;
    // An unreadable folder counts as empty, so nothing matches and the caller keeps the name as
    // given.
    for (const QString& candidate : detail::folderEntries(folder).value_or(QStringList{})) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0 &&
            (found.isNull() || candidate < found)) {
            found = candidate;
        }
    }
    return found;
}

bool exists(const QString& hostPath) {
    struct stat st {};
    // lstat, so a dangling link still counts as there and its name is used as it stands.
    return ::lstat(QFile::encodeName(hostPath).constData(), &st) == 0;
}

QString join(const QString& folder, const QString& name) {
    // The root "/" already ends in a slash, so "x" becomes "/x", not "//x".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString absoluteHost(const QString& hostPath) {
    // Cleaned so that below compares plain text forms without "." or "..".
    return QDir::cleanPath(
        QDir::isAbsolutePath(hostPath) ? hostPath : QDir::current().absoluteFilePath(hostPath));
}

// The part of hostPath below root, or null when root does not hold it.
QString below(const QString& hostPath, const QString& root) {
    if (root == u'/') {
        // Every absolute path lies below "/": "/home/x" gives "home/x".
        return hostPath.mid(1);
    }
    if (hostPath == root) {
        // Empty but not null, so the root itself counts as held.
        return QLatin1String("");
    }
    // The slash after root keeps "/home/ann" from holding "/home/anna".
    if (hostPath.startsWith(root) && hostPath.at(root.size()) == u'/') {
        return hostPath.mid(root.size() + 1);
    }
    return {};
}

}  // namespace

namespace detail {

bool isWindowsName(QStringView name, bool wildcards) {
    if (name.size() > 255) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [&](QChar c) {
        if (c.unicode() < 32 || QStringView(u"<>:\"|\\/").contains(c)) {
            return true;
        }
        return !wildcards && (c == u'*' || c == u'?');
    });
}

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

std::optional<QStringList> folderEntries(const QString& hostFolder) {
    // DirCloser closes the listing on every return.
    std::unique_ptr<DIR, DirCloser> dir(::opendir(QFile::encodeName(hostFolder).constData()));
    if (!dir) {
        return std::nullopt;
    }
    QStringList names;
    while (const dirent* entry = ::readdir(dir.get())) {
        // The listing includes "." and "..".
        names.append(QFile::decodeName(entry->d_name));
    }
    return names;
}

QString WinPath::text() const {
    // No components gives the root form, as "C:\".
    return QString(drive) + QStringLiteral(":\\") + parts.join(u'\\');
}

WinPath parseWindowsPath(const QString& input, bool wildcardsInLast) {
    QString text = input;
    text.replace(u'/', u'\\');
    // Tested after the slash replacement, so "//server" is refused as well as "\\server".
    if (text.isEmpty() || text.startsWith(QLatin1String("\\\\"))) {
        raiseError(err::BadFileNameOrNumber);  // empty, or a network path
    }
    CurrentFolders& state = current();
    // Held for the whole parse so the current drive and its folder are read together.
    std::lock_guard lock(state.mutex);
    initialiseLocked(state);

    WinPath path;
    QString rest = text;
    // "C:x.mdb" with C's current folder ["DATA"] yields ["DATA", "x.mdb"]; only a leading
    // backslash after the drive starts from the root.
    if (text.size() >= 2 && text.at(1) == u':') {
        if (!isDriveLetter(text.at(0))) {
            raiseError(err::BadFileNameOrNumber);
        }
        path.drive = text.at(0).toUpper();
        rest = text.mid(2);
    } else {
        path.drive = state.drive;
    }
    if (!rest.startsWith(u'\\')) {
        path.parts = state.folders[driveIndex(path.drive)];
    }
    const QStringList given = rest.split(u'\\', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QString& part = given.at(i);
        if (part == u'.') {
            continue;
        }
        if (part == QLatin1String("..")) {
            if (!path.parts.isEmpty()) {
                // ".." at the root stays there: "C:\..\x" gives ["x"].
                path.parts.removeLast();
            }
            continue;
        }
        // Wildcards are allowed only in the last given component and only when asked: "C:\*\x" is
        // refused.
        if (!isWindowsName(part, wildcardsInLast && i == given.size() - 1)) {
            raiseError(err::BadFileNameOrNumber);
        }
        path.parts.append(part);
    }
    // "C:\DATA\" sets it, "C:\" does not, as no component remains.
    path.trailingSeparator = text.endsWith(u'\\') && !path.parts.isEmpty();
    return path;
}

QString resolveHost(const WinPath& path, qsizetype count) {
    if (count < 0 || count > path.parts.size()) {
        // A negative or too large count takes every component.
        count = path.parts.size();
    }
    QString host = driveRoot(path.drive);
    bool resolving = true;
    for (qsizetype i = 0; i < count; ++i) {
        const QString& part = path.parts.at(i);
        QString candidate = join(host, part);
        // An exact name wins over case variants. Once a component has neither, everything below it
        // is joined as given, since nothing can exist under a missing folder.
        if (resolving && !exists(candidate)) {
            const QString match = findWithoutCase(host, part);
            if (match.isNull()) {
                resolving = false;  // the rest does not exist: keep the case given
            } else {
                candidate = join(host, match);
            }
        }
        host = candidate;
    }
    return host;
}

}  // namespace detail

QString fullWindowsPath(const QString& winPath) {
    // Parses only; the host is never consulted.
    return detail::parseWindowsPath(winPath).text();
}

QString toHostPath(const QString& winPath) {
    return detail::resolveHost(detail::parseWindowsPath(winPath));
}

QString toHostFolderOfPattern(const QString& winPattern, QString* lastComponent) {
    const detail::WinPath path = detail::parseWindowsPath(winPattern, true);
    if (path.trailingSeparator || path.parts.isEmpty()) {
        *lastComponent = QString();
        // "C:\DATA\" names a folder with no pattern, so lastComponent is empty.
        return detail::resolveHost(path);
    }
    *lastComponent = path.parts.last();
    // "C:\DATA\*.mdb" gives lastComponent "*.mdb" and the host folder of ["DATA"].
    return detail::resolveHost(path, path.parts.size() - 1);
}

QString toWindowsPath(const QString& hostPath) {
    const QString path = absoluteHost(hostPath);
    QChar bestLetter;
    QString bestRest;
    qsizetype bestLength = -1;
    for (const QChar letter : logicalDrives()) {
        const QString root = driveOf(letter)->root;
        const QString canonical = QFileInfo(root).canonicalFilePath();
        // Both the root as written and its canonical form are tried, so a path reached through
        // either maps to the drive.
        for (const QString& r : {root, canonical}) {
            if (r.isEmpty()) {
                continue;
            }
            const QString rest = below(path, r);
            // The longest root wins: with C at /home/ann and D at /home/ann/data,
            // "/home/ann/data/x" becomes "D:\x". Of equal lengths the first found stays.
            if (!rest.isNull() && r.size() > bestLength) {
                bestLength = r.size();
                bestLetter = letter;
                bestRest = rest;
            }
        }
    }
    if (bestLength < 0) {
        raiseError(err::PathNotFound);
    }
    return QString(bestLetter) + QStringLiteral(":\\") + bestRest.replace(u'/', u'\\');
}

QString fromUserPath(const QString& text) {
    if (text.startsWith(QLatin1String("file://"))) {
        return toWindowsPath(QUrl(text).toLocalFile());
    }
    // Only "~" and "~/…": "~/x.mdb" becomes the home folder plus "/x.mdb"; "~ann" is left as
    // typed.
    if (text == u'~' || text.startsWith(QLatin1String("~/"))) {
        return toWindowsPath(QDir::homePath() + text.mid(1));
    }
    if (text.startsWith(u'/') && !text.startsWith(QLatin1String("//"))) {
        return toWindowsPath(text);
    }
    return text;
}

QString CurDir(QChar drive) {
    CurrentFolders& state = current();
    QChar letter;
    QStringList folder;
    {
        std::lock_guard lock(state.mutex);
        initialiseLocked(state);
        letter = drive.isNull() ? state.drive : drive.toUpper();
        // Checked before driveIndex, which would otherwise fall outside the array.
        if (!isDriveLetter(letter)) {
            raiseError(err::DeviceUnavailable);
        }
        folder = state.folders[driveIndex(letter)];
    }
    driveRoot(letter);
    return QString(letter) + QStringLiteral(":\\") + folder.join(u'\\');
}

void ChDir(const QString& path) {
    const detail::WinPath parsed = detail::parseWindowsPath(path);
    if (!QFileInfo(detail::resolveHost(parsed)).isDir()) {
        raiseError(err::PathNotFound);
    }
    CurrentFolders& state = current();
    std::lock_guard lock(state.mutex);
    // Only that drive's folder changes, even when the path names a drive other than the current
    // one.
    state.folders[driveIndex(parsed.drive)] = parsed.parts;
}

void ChDrive(const QString& drive) {
    if (drive.isEmpty()) {
        return;
    }
    // Only the first character counts: "d:\DATA" selects D.
    const QChar letter = drive.at(0).toUpper();
    if (!isDriveLetter(letter)) {
        raiseError(err::DeviceUnavailable);
    }
    // Runs before the state changes, so when it raises the current drive stays.
    driveRoot(letter);
    CurrentFolders& state = current();
    std::lock_guard lock(state.mutex);
    initialiseLocked(state);
    state.drive = letter;
}

}  // namespace platform::files
