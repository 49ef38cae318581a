/*
 * Small queries answered by the platform layer; each returns its result directly and none traps
 * errors. blnWinVer4 tests a fixed version constant rather than one read at run time.
 */
#include "utilities/library/data/system_routines.h"

#include <cstdint>

#include "platform/files/app_path.h"
#include "platform/files/dir_search.h"
#include "platform/files/drives.h"
#include "platform/files/file_system.h"
#include "platform/helperlib/helperlib.h"
#include "utilities/library/data/full_paths.h"

namespace utilities {

namespace {

// GetVersion of the platform the programs are written for: major version 4 in the low byte.
constexpr std::uint32_t kPlatformVersion = 0x00000004;
// The development environment's executable, whose presence as the running module means the
// library runs inside the IDE.
const QString kDevEnvExe = QStringLiteral("VB5.EXE");

}  // namespace

platform::Boolean blnWinVer4() {
    // The low byte of 0x00000004 is 4, and 4 > 3, so the result is True.
    return platform::toBoolean((kPlatformVersion & 0xFF) > 3);
}

QString strLogicalDrives() {
    auto mask = static_cast<std::int32_t>(platform::files::logicalDriveMask());
    QString drives;
    // Bit 0 of the mask stands for drive A. Each pass writes the low bit, then shifts right by
    // one. A mask of binary 1101 therefore gives "+-++" followed by 22 "-", meaning drives A, C
    // and D exist.
    for (int drive = 0; drive < 26; ++drive) {
        drives += (mask & 1) != 0 ? QLatin1Char('+') : QLatin1Char('-');
        mask = platform::helperlib::RShiftDWord(mask, 1);
    }
    return drives;
}

platform::Boolean blnNotInDevEnv() {
    // Upper-cased so the comparison with kDevEnvExe ignores letter case.
    const QString module = strFullNameof(platform::files::moduleFileName()).toUpper();
    return platform::toBoolean(module != kDevEnvExe);
}

QString strFindProgram(const QString& strProgram) {
    static const char* const kExtensions[] = {".EXE", ".COM", ".PIF", ".BAT", ".CMD"};
    // Extensions are tried in this order, and the first search that finds anything decides the
    // result.
    for (const char* extension : kExtensions) {
        std::int32_t unused1 = 0, unused2 = 0, unused3 = 0;
        const QString found = platform::helperlib::SearchDirs(
            {}, strProgram, QLatin1String(extension), unused1, unused2, unused3);
        if (!found.isEmpty()) {
            return found;
        }
    }
    return {};
}

QString strVolumeLabel(const QString& strRoot) {
    const auto entries =
        platform::files::findEntries(strRoot + QStringLiteral("*.*"), platform::files::vbVolume);
    return entries.isEmpty() ? QString() : entries.first().name;
}

}  // namespace utilities
