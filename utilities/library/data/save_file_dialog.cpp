#include "utilities/library/data/save_file_dialog.h"

#include "utilities/settings/open_file_dialog.h"

namespace utilities {

// Forwards every argument unchanged to bFileNameDialog in its Save mode, the routine declared in
// open_file_dialog.h. The buffer limits, the emptying after a cancel and the result therefore all
// come from that shared routine.
platform::Boolean bSaveFileDialog(QString& strFileName, QString* vntFileTitle,
                                  std::int32_t* vntFlags, QWidget* vntOwner,
                                  const std::optional<QString>& vntFilter,
                                  const std::optional<std::int32_t>& vntFilterIndex,
                                  const std::optional<QString>& vntInitDir,
                                  const std::optional<QString>& vntTitle,
                                  const std::optional<QString>& vntDefExt) {
    return bFileNameDialog(FileNameDialog::Save, strFileName, vntFileTitle, vntFlags, vntOwner,
                           vntFilter, vntFilterIndex, vntInitDir, vntTitle, vntDefExt);
}

}  // namespace utilities
