#pragma once
#include "utilities/maintenance/outcome.h"

namespace platform::comdlg {
class CommonDialog;
}

namespace utilities {

class OperationView;

// Points the session at another database file chosen in the open-file dialog, and returns what
// came of it. Not remembered: the next start uses the stored location again.
Outcome Connect_To_Db(OperationView& view, platform::comdlg::CommonDialog& cmdFindFile);

}  // namespace utilities
