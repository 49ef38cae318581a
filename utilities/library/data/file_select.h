#pragma once
// The Open dialog of a common dialog control placed on a form.
#include <QString>
#include <cstdint>

#include "platform/comdlg/common_dialog.h"
#include "platform/runtime/boolean.h"

namespace utilities {

// Shows dlg's Open dialog starting on strFileName; strSelected is the file chosen, or empty
// text. A cancel is quiet; any other failure is reported. True when the dialog returned a file.
platform::Boolean blnFileSelect(platform::comdlg::CommonDialog& dlg, const QString& strFileName,
                                const QString& strDefaultExt, const QString& strFilter,
                                const QString& strDialogTitle, std::int16_t intFilterIndex,
                                QString& strSelected);

}  // namespace utilities
