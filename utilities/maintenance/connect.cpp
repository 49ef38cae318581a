#include "utilities/maintenance/connect.h"

#include "utilities/maintenance/jet_conversion.h"

#include "platform/comdlg/common_dialog.h"
#include "platform/runtime/app.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "utilities/maintenance/operation_view.h"
#include "utilities/settings/path_helpers.h"
#include "utilities/shell/globals.h"

namespace utilities {

void Connect_To_Db(OperationView& view, platform::comdlg::CommonDialog& cmdFindFile) {
    try {
        cmdFindFile.StartFolderWhenUnset = strPathof(gstrDBPath);
        cmdFindFile.ShowOpen();
        // Taken as chosen: a missing file is reported by the operations that use it.
        gstrDBPath = Offer_Jet_Conversion(cmdFindFile.FileName);
        view.setStatus(gstrDBPath);
    } catch (const platform::RuntimeError& e) {
        if (e.number() != platform::err::DialogCancelled) {
            platform::ui::MsgBox(e.description(), platform::ui::vbCritical, platform::exeName());
        }
    }
}

}  // namespace utilities
