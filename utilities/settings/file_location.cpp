/*
 * Resolves a remembered file location from the settings store, with the application folder plus
 * the file name as default. It returns the value at once when it is a server location or its
 * length can be read; otherwise the Locate File dialog asks the user, and an accepted path is
 * saved under the same section and key.
 */
#include "utilities/settings/file_location.h"

#include "platform/dao/location.h"
#include "platform/files/app_path.h"
#include "platform/files/file_system.h"
#include "platform/runtime/app.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "utilities/settings/frm_find_file.h"
#include "utilities/settings/settings_wrappers.h"

namespace utilities {

using platform::Boolean;

Boolean bGetFileLocation(const QString& section, const QString& key, const QString& fileName,
                         const QString& fileType, const QString& fileTypeDesc, QString& fullPath) {
    try {
        const QString defaultPath = platform::files::AppPath() + QLatin1Char('\\') + fileName;
        // On first read this also writes the default into the store, so the next start finds the
        // key.
        const QString remembered = varGetSetting(section, key, defaultPath);
        // A catalogue on a server is there as far as its location goes; whether the server
        // answers is for the operations that use it to say.
        if (platform::dao::isServerLocation(remembered) ||
            platform::isTrue(bFileAccessible(remembered))) {
            fullPath = remembered;
            return platform::vbTrue;
        }
        Boolean accepted = platform::vbFalse;
        frmFindFile dialog;
        // The remembered path goes in as the dialog's file name; no initial folder is given.
        dialog.Locate_File(remembered, accepted, fullPath, std::nullopt, fileType, fileTypeDesc);
        if (platform::isTrue(accepted)) {
            bSaveSetting(section, key, fullPath);
        }
        // On Cancel the dialog empties fullPath and false comes back.
        return accepted;
    } catch (const platform::RuntimeError& e) {
        // Any runtime error ends in a critical box captioned with the executable's name, and
        // false.
        platform::ui::MsgBox(e.description(), platform::ui::vbCritical, platform::exeName());
        return platform::vbFalse;
    }
}

}  // namespace utilities
