#pragma once
// What the platform says about itself: version, drives, the running executable, programs on
// the search path, volume labels. Failures reach the caller.
#include <QString>

#include "platform/runtime/boolean.h"

namespace utilities {

platform::Boolean blnWinVer4();
// 26 characters, "+" for a drive that exists and "-" otherwise, A first.
QString strLogicalDrives();
platform::Boolean blnNotInDevEnv();
// The full path of strProgram with the first of ".EXE", ".COM", ".PIF", ".BAT", ".CMD" found.
QString strFindProgram(const QString& strProgram);
// The label of the drive whose root is strRoot ("C:\"), or empty text.
QString strVolumeLabel(const QString& strRoot);

}  // namespace utilities
