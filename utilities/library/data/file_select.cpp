#include "utilities/library/data/file_select.h"

#include "platform/files/paths.h"
#include "platform/runtime/error.h"
#include "utilities/errors/show_error.h"

namespace utilities {

namespace {

// A cancel must not pass for a choice of the preset name, so the control raises it for this
// call whatever its own setting; the setting is the form's again afterwards.
class CancelAsError {
  public:
    explicit CancelAsError(platform::comdlg::CommonDialog& dlg)
        : dlg_(dlg), previous_(dlg.CancelError) {
        dlg_.CancelError = true;
    }
    ~CancelAsError() { dlg_.CancelError = previous_; }
    CancelAsError(const CancelAsError&) = delete;
    CancelAsError& operator=(const CancelAsError&) = delete;

  private:
    platform::comdlg::CommonDialog& dlg_;
    bool previous_;
};

}  // namespace

platform::Boolean blnFileSelect(platform::comdlg::CommonDialog& dlg, const QString& strFileName,
                                const QString& strDefaultExt, const QString& strFilter,
                                const QString& strDialogTitle, std::int16_t intFilterIndex,
                                QString& strSelected) {
    try {
        CancelAsError cancelAsError(dlg);
        dlg.FileName = strFileName;
        // The control's members 4, 3, 2 and 7, which the third to sixth arguments set, are here
        // its default extension, filter, dialog title and filter index.
        dlg.DefaultExt = strDefaultExt;
        dlg.Filter = strFilter;
        dlg.DialogTitle = strDialogTitle;
        dlg.FilterIndex = intFilterIndex;
        dlg.setAction(1);
        // A file picked in host form enters the library in Windows form.
        strSelected = platform::files::fromUserPath(dlg.FileName);
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        if (e.number() != platform::err::DialogCancelled) {
            ShowError(platform::errorNumber16(e.number()), QStringLiteral("blnFileSelect"),
                      QStringLiteral("The file cannot be selected!"), QStringLiteral("Error"));
        }
        strSelected.clear();
        return platform::vbFalse;
    }
}

}  // namespace utilities
