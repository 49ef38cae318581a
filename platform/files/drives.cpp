/*
 * Builds the drive table once, on first use, and keeps it in a process-wide cache guarded by one
 * mutex. readTable starts from the two defaults, then applies the per-user file and then the
 * environment variable through assign, so a later assignment for a letter overrides an earlier
 * one. Every lookup works on a copy of the cached table, and reloadDriveTable replaces the cache.
 */
#include "platform/files/drives.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <mutex>

#include "platform/runtime/error.h"
#include "platform/settings/config_file.h"

namespace platform::files {

namespace {

struct Entry {
    QString root;   // empty: not mapped
    QString label;  // configured label; null when none was configured
};

using Table = std::array<Entry, 26>;

int indexOf(QChar letter) {
    const char16_t u = letter.toUpper().unicode();
    // Any letter outside A..Z after upper-casing, including non-ASCII ones, gives -1, and every
    // caller then ignores it.
    return (u >= u'A' && u <= u'Z') ? u - u'A' : -1;
}

QString cleanRoot(const QString& folder) {
    // A relative folder is taken as relative to the home folder, so "Music" becomes the home
    // folder's Music.
    return QDir::cleanPath(QDir::isAbsolutePath(folder) ? folder : QDir::home().filePath(folder));
}

// One assignment: key "C" with a folder (an empty one removes the letter), or "C.label".
void assign(Table& table, const QString& key, const QString& value) {
    if (key.isEmpty()) {
        return;
    }
    const int i = indexOf(key.at(0));
    if (i < 0) {
        return;
    }
    if (key.size() == 1) {
        table[i].root = value.isEmpty() ? QString() : cleanRoot(value);
    } else if (key.mid(1).compare(QLatin1String(".label"), Qt::CaseInsensitive) == 0) {
        // A configured label is never null, even when empty, so driveOf can tell "configured as
        // empty" apart from "not configured" and derives a name only for the latter.
        table[i].label = value.isNull() ? QLatin1String("") : value;
    }
}

Table readTable() {
    Table table;
    table[indexOf(u'C')].root = cleanRoot(QDir::homePath());
    table[indexOf(u'Z')].root = QStringLiteral("/");

    const auto file =
        settings::ConfigFile::read(settings::ConfigFile::pathOf(QStringLiteral("drives.conf")));
    for (const settings::ConfigEntry& entry : file.entries()) {
        assign(table, entry.key, entry.value);
    }
    // The variable holds "C=/path;D=/other": assignments as in the file, apart by ";".
    for (const QString& part : qEnvironmentVariable("MELODROME_DRIVES").split(u';')) {
        const qsizetype eq = part.indexOf(u'=');
        // A part without '=', or with nothing before it, such as the empty part left by a trailing
        // ';', is skipped.
        if (eq > 0) {
            assign(table, part.left(eq).trimmed(), part.mid(eq + 1).trimmed());
        }
    }
    return table;
}

std::mutex& tableMutex() {
    static std::mutex m;
    return m;
}

std::optional<Table>& cachedTable() {
    static std::optional<Table> table;
    return table;
}

Table currentTable() {
    std::lock_guard lock(tableMutex());
    if (!cachedTable()) {
        cachedTable() = readTable();
    }
    return *cachedTable();
}

}  // namespace

std::optional<Drive> driveOf(QChar letter) {
    const int i = indexOf(letter);
    if (i < 0) {
        return std::nullopt;
    }
    const Entry entry = currentTable()[i];
    if (entry.root.isEmpty()) {
        return std::nullopt;
    }
    Drive drive{QChar(u'A' + i), entry.root, entry.label};
    if (drive.label.isNull()) {
        drive.label = QFileInfo(entry.root).fileName().toUpper();
    }
    return drive;
}

QString driveRoot(QChar letter) {
    const std::optional<Drive> drive = driveOf(letter);
    if (!drive) {
        raiseError(err::DeviceUnavailable);
    }
    if (!QFileInfo(drive->root).isDir()) {
        raiseError(err::DiskNotReady);
    }
    return drive->root;
}

QString volumeLabel(QChar letter) {
    // Called for its raises only; the label then comes from a second lookup.
    driveRoot(letter);
    return driveOf(letter)->label;
}

QList<QChar> logicalDrives() {
    QList<QChar> letters;
    const Table table = currentTable();
    for (int i = 0; i < 26; ++i) {
        if (!table[i].root.isEmpty()) {
            letters.append(QChar(u'A' + i));
        }
    }
    return letters;
}

std::uint32_t logicalDriveMask() {
    std::uint32_t mask = 0;
    for (const QChar letter : logicalDrives()) {
        // With the defaults, C and Z set bits 2 and 25: 0x02000004.
        mask |= std::uint32_t{1} << (letter.unicode() - u'A');
    }
    return mask;
}

void reloadDriveTable() {
    std::lock_guard lock(tableMutex());
    cachedTable() = readTable();
}

}  // namespace platform::files
