/*
 * Shows Qt's widget-based file dialog for a request and turns its outcome into a result: the
 * chosen path or accepted typed name, the one-based filter index, and whether the name was typed.
 */
#include "platform/ui/file_dialog.h"

#include <QFileDialog>
#include <QLineEdit>

namespace platform::ui {

namespace {

// Builds a Qt name filter from a description and a semicolon list: ("Text", "*.txt;*.log") gives
// "Text (*.txt *.log)"; a description that already ends in that suffix is kept as it is.
QString nameFilter(const QPair<QString, QString>& filter) {
    QString patterns = filter.second.trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString suffix = QStringLiteral("(%1)").arg(patterns);
    const QString desc = filter.first.trimmed();
    return desc.endsWith(suffix) ? desc : desc + QLatin1Char(' ') + suffix;
}

// A file dialog whose file name box also takes a name the request accepts as typed: that name
// ends the dialog as it stands, before Qt would look for such a file.
class TypedNameFileDialog : public QFileDialog {
  public:
    explicit TypedNameFileDialog(const FileDialogRequest& request)
        : QFileDialog(request.owner, request.title, request.initialDir),
          acceptsTyped_(request.acceptsTyped) {}

    const QString& typedName() const { return typed_; }

    void accept() override {
        // Found by the object name Qt gives its file name box; without the box, the typed-name
        // path is skipped.
        const auto* box = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString text = box != nullptr ? box->text().trimmed() : QString();
        if (acceptsTyped_ && !text.isEmpty() && acceptsTyped_(text)) {
            typed_ = text;
            // QDialog::accept skips QFileDialog's own checks on the name.
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

  private:
    std::function<bool(const QString&)> acceptsTyped_;
    QString typed_;
};

}  // namespace

std::optional<FileDialogResult> runFileDialog(const FileDialogRequest& request) {
    TypedNameFileDialog dialog(request);
    // The widget dialog is always used, so that TypedNameFileDialog::accept can see its file name
    // box.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save || !request.fileMustExist ? QFileDialog::AnyFile
                                                      : QFileDialog::ExistingFile);
    if (save && !request.overwritePrompt) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    QStringList filters;
    for (const auto& f : request.filters) {
        filters << nameFilter(f);
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex is one-based; 0, or a number past the end of the list, selects the first
        // filter.
        dialog.selectNameFilter(filters.value(request.filterIndex - 1, filters.first()));
    }
    if (!request.defaultExt.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultExt);
    }
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // indexOf gives -1 for an unknown filter, which makes the index 0; otherwise it is one-based
    // again.
    const int filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (!dialog.typedName().isEmpty()) {
        return FileDialogResult{dialog.typedName(), filterIndex, true};
    }
    // A dialog accepted with no file chosen counts as cancelled.
    if (dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return FileDialogResult{dialog.selectedFiles().first(), filterIndex, false};
}

}  // namespace platform::ui
