#include <QFileInfo>
#include <QStringList>

#include "platform/files/app_path.h"
#include "platform/files/dir_search.h"
#include "platform/files/paths.h"
#include "platform/helperlib/helperlib.h"
#include "platform/runtime/error.h"

namespace platform::helperlib {

namespace {

// A name that can only name a file in the folder searched: no folder part, no wildcard.
bool isPlainName(const QString& name) {
    static const QString kNotInName = QStringLiteral("\\/:*?");
    if (name.isEmpty()) {
        return false;
    }
    for (const QChar c : name) {
        if (kNotInName.contains(c)) {
            return false;
        }
    }
    return true;
}

// The program's folder, the current folder, then every folder of the host's PATH.
QStringList standardFolders() {
    QStringList folders{files::AppPath(), files::CurDir()};
    const QStringList hostPath =
        qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& hostFolder : hostPath) {
        try {
            folders << files::toWindowsPath(hostFolder);
        } catch (const RuntimeError&) {
            // a folder no drive holds cannot be searched
        }
    }
    return folders;
}

QString joined(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('\\')) ? folder + name : folder + QLatin1Char('\\') + name;
}

// The file `fileName` in `folder` without regard to case, when it exists and `accept` likes it.
template <typename Accept>
QString findIn(const QString& folder, const QString& fileName, Accept accept) {
    try {
        for (const files::DirEntry& e : files::findEntries(joined(folder, fileName), 0)) {
            if (accept(e)) {
                return joined(files::fullWindowsPath(folder), e.name);
            }
        }
    } catch (const RuntimeError&) {
        // a folder that is missing or cannot be read holds nothing
    }
    return {};
}

}  // namespace

QString SearchDirs(const QString& folders, const QString& name, const QString& extension,
                   std::int32_t& out1, std::int32_t& out2, std::int32_t& out3) {
    out1 = out2 = out3 = 0;
    if (!isPlainName(name + extension)) {
        return {};
    }
    const QStringList searched =
        folders.isEmpty() ? standardFolders() : folders.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const bool exe = extension.compare(QStringLiteral(".EXE"), Qt::CaseInsensitive) == 0;
    const auto anyFile = [](const files::DirEntry&) { return true; };
    // The host's programs have no extension.
    const auto executable = [](const files::DirEntry& e) {
        const QFileInfo info(e.hostPath);
        return info.isFile() && info.isExecutable();
    };
    for (const QString& folder : searched) {
        QString found = findIn(folder, name + extension, anyFile);
        if (found.isEmpty() && exe) {
            found = findIn(folder, name, executable);
        }
        if (!found.isEmpty()) {
            return found;
        }
    }
    return {};
}

}  // namespace platform::helperlib
