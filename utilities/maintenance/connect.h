#pragma once
#include <QString>

namespace platform::comdlg {
class CommonDialog;
}

namespace utilities {

class OperationView;

// Points the session at another database file chosen in the open-file dialog. Not remembered:
// the next start uses the stored location again.
void Connect_To_Db(OperationView& view, platform::comdlg::CommonDialog& cmdFindFile);

}  // namespace utilities
