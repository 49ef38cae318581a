/*
 * Implements the common dialog control on top of the UI host. The Show methods, or setting Action,
 * turn the control's public properties into a file-dialog or print-dialog request. The answer is
 * copied back into FileName and FilterIndex, or into the current printer. A cancelled dialog
 * leaves those properties unchanged and raises only when CancelError is set.
 */
#include "platform/comdlg/common_dialog.h"

#include "platform/comdlg/dialog_paths.h"
#include "platform/files/paths.h"

#include <QPrinter>

#include "platform/printer/printer.h"
#include "platform/runtime/error.h"
#include "platform/ui/ui_host.h"

namespace platform::comdlg {

namespace {

// Splits on every bar and pairs each description with its pattern; a trailing description with no
// pattern is dropped.
QList<QPair<QString, QString>> parseFilter(const QString& filter) {
    QList<QPair<QString, QString>> pairs;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        pairs.append({parts[i], parts[i + 1]});
    }
    return pairs;
}

}  // namespace

void CommonDialog::setAction(int action) {
    // Action records only the accepted values; an invalid value raises before anything is shown.
    switch (action) {
        case 1:
            action_ = action;
            ShowOpen();
            break;
        case 2:
            action_ = action;
            ShowSave();
            break;
        case 5:
            action_ = action;
            ShowPrinter();
            break;
        default:
            raiseError(err::InvalidProcedureCall, {}, QStringLiteral("CommonDialog"));
    }
}

void CommonDialog::ShowOpen() {
    showFileDialog(false);
}
void CommonDialog::ShowSave() {
    showFileDialog(true);
}

void CommonDialog::showFileDialog(bool save) {
    ui::FileDialogRequest request;
    request.kind = save ? ui::FileDialogRequest::Kind::Save : ui::FileDialogRequest::Kind::Open;
    request.owner = owner_;
    request.title = DialogTitle;
    // A backslash in FileName counts as naming a folder, so StartFolderWhenUnset is used only when
    // neither InitDir nor FileName gives one.
    const bool folderGiven = !InitDir.isEmpty() || FileName.contains(QLatin1Char('\\'));
    request.initialDir = hostPathOrEmpty(folderGiven ? InitDir : StartFolderWhenUnset);
    request.filters = parseFilter(Filter);
    if (isPattern(FileName)) {
        // A preset such as "*.mdb" lists those files when no list of types says otherwise.
        if (request.filters.isEmpty()) {
            request.filters.append({FileName, FileName});
        }
    } else if (!FileName.isEmpty()) {
        // A bare name is taken as lying inside InitDir; a name with its own folder, or any name
        // when InitDir is empty, is converted as it stands.
        const QString host = hostPathOrEmpty(FileName.contains(QLatin1Char('\\')) || InitDir.isEmpty()
                                                 ? FileName
                                                 : InitDir + QLatin1Char('\\') + FileName);
        // When the name cannot be converted, the dialog still shows it as typed.
        request.fileName = host.isEmpty() ? FileName : host;
    }
    request.filterIndex = FilterIndex;
    request.defaultExt = DefaultExt;
    request.fileMustExist = (Flags & cdlOFNFileMustExist) != 0;
    request.overwritePrompt = (Flags & cdlOFNOverwritePrompt) != 0;
    request.acceptsTyped = AcceptsTyped;
    const auto result = ui::host().fileDialog(request);
    if (!result) {
        cancelled();
        return;
    }
    // A name accepted through AcceptsTyped is kept as typed, since it need not be a host path.
    FileName = result->typed ? result->path : files::toWindowsPath(result->path);
    FilterIndex = result->filterIndex;
}

void CommonDialog::ShowPrinter() {
    auto& current = printer::currentPrinter();
    if (!PrinterDefault) {
        // The choice is shown but not kept: the current printer stays as it is.
        QPrinter scratch(QPrinter::HighResolution);
        scratch.setPrinterName(current.device().printerName());
        if (!ui::host().printDialog(scratch, owner_)) {
            cancelled();
        }
        return;
    }
    // prepareForSetup, followed by either setupCancelled or choiceMade, brackets the dialog while
    // it works on the current printer's own device.
    current.prepareForSetup();
    if (!ui::host().printDialog(current.device(), owner_)) {
        current.setupCancelled();
        cancelled();
        return;
    }
    current.choiceMade();
}

void CommonDialog::cancelled() const {
    if (CancelError) {
        raiseError(err::DialogCancelled, {}, QStringLiteral("CommonDialog"));
    }
}

}  // namespace platform::comdlg
