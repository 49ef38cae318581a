/*
 * Runs the print dialog for the reply in print or fax form. The two forms differ only in the title
 * and in whether the fax note shows. The reply is output only when the user leaves the dialog with
 * Ok.
 */
#include "survey32/reply/print_flows.h"

#include <QCheckBox>
#include <QLabel>

#include "platform/runtime/error.h"
#include "platform/ui/ui_host.h"
#include "survey32/messages.h"
#include "survey32/reply/frm_print.h"
#include "survey32/reply/reply_document.h"

namespace survey32 {

namespace {

platform::Boolean runPrintDialogFlow(const QStringList& astrReply, bool fax, QWidget* owner) {
    try {
        frmPrint dialog(owner);
        dialog.setAccepted(platform::vbFalse);
        dialog.setWindowTitle(fax ? QStringLiteral("FAX Questionnaire")
                                  : QStringLiteral("Print Questionnaire"));
        dialog.Label2->setVisible(fax);
        dialog.chkToFile->setVisible(false);
        // The dialog's buttons hide it rather than close it, so its choice can still be read after
        // the modal run.
        platform::ui::host().execModal(dialog);
        const bool toFile = dialog.chkToFile->isChecked();
        // Printing also requires the hidden file box to be unticked, while faxing ignores that
        // box.
        if (platform::isTrue(dialog.Accepted()) && (fax || !toFile)) {
            intOutputReply(astrReply);
        }
        return platform::vbTrue;
    } catch (const platform::RuntimeError& e) {
        reportError(e, QStringLiteral(" : "));
        return platform::vbFalse;
    }
}

}  // namespace

platform::Boolean intPrintReply(const QStringList& astrReply, QWidget* owner) {
    return runPrintDialogFlow(astrReply, false, owner);
}

platform::Boolean intFaxReply(const QStringList& astrReply, QWidget* owner) {
    return runPrintDialogFlow(astrReply, true, owner);
}

}  // namespace survey32
