#include "utilities/maintenance/connect.h"

#include <optional>

#include "platform/comdlg/common_dialog.h"
#include "platform/dao/location.h"
#include "platform/runtime/app.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "utilities/maintenance/jet_conversion.h"
#include "utilities/maintenance/operation_view.h"
#include "utilities/maintenance/server_catalogue.h"
#include "utilities/state/program_state.h"

namespace utilities {

namespace {

// The file chosen in the open-file dialog, which starts in the current database's folder, or a
// server location typed into its file name box; nothing when it was cancelled.
std::optional<QString> chooseDatabaseFile(platform::comdlg::CommonDialog& cmdFindFile) {
    try {
        cmdFindFile.StartFolderWhenUnset = catalogueFolder(gstrDBPath);
        cmdFindFile.AcceptsTyped = platform::dao::isServerLocation;
        cmdFindFile.ShowOpen();
        return cmdFindFile.FileName;
    } catch (const platform::RuntimeError& e) {
        if (e.number() == platform::err::DialogCancelled) {
            return std::nullopt;
        }
        throw;
    }
}

}  // namespace

Outcome Connect_To_Db(OperationView& view, platform::comdlg::CommonDialog& cmdFindFile) {
    try {
        const std::optional<QString> chosen = chooseDatabaseFile(cmdFindFile);
        if (!chosen) {
            return Outcome::cancelled();
        }
        // Taken as chosen: a missing file or an unreachable server is reported by the operations
        // that use it. A location the engine would refuse (one holding a password) is not taken.
        if (platform::dao::isServerLocation(*chosen)) {
            platform::dao::databaseLocation(*chosen);
        }
        gstrDBPath = Offer_Jet_Conversion(*chosen);
        view.setStatus(gstrDBPath);
        return Outcome::done();
    } catch (const platform::RuntimeError& e) {
        platform::ui::MsgBox(e.description(), platform::ui::vbCritical, platform::exeName());
        return Outcome::of(e);
    }
}

}  // namespace utilities
