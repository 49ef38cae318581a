/*
 * Runs the Locate File dialog. Locate_File primes the file name, title, optional folder and type,
 * shows the window modally, then copies accepted_ and fileFullPath_ out to the caller. OK takes a
 * server location the engine accepts or a file whose length can be read, and otherwise leaves the
 * window open; Cancel, Escape and the close box clear accepted_. Browse fills the path box from
 * the open-file dialog, filtered by the file type when one is set.
 */
#include "utilities/settings/frm_find_file.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/dao/location.h"
#include "platform/files/paths.h"
#include "platform/runtime/error.h"
#include "platform/ui/accessible_names.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui_host.h"
#include "utilities/settings/elided_label.h"
#include "utilities/settings/file_location.h"
#include "utilities/settings/open_file_dialog.h"

namespace utilities {

using platform::ui::setGeometryTwips;

namespace {
const QString kTitlePrefix = QStringLiteral("Could not locate File :");
}

// A tool window with only a title and a close box; each control is a child of the dialog and goes
// with it.
frmFindFile::frmFindFile(QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblTitle(new ElidedLabel(QStringLiteral("Could not locate the File"), this)),
      lblPath(new QLabel(QStringLiteral("File Path:"), this)),
      txtFile(new QLineEdit(this)),
      lblBrowse(new QLabel(QStringLiteral("Use the browse to locate the file:"), this)),
      btnBrowse(new QPushButton(QStringLiteral("Browse"), this)),
      btnOK(new QPushButton(QStringLiteral("Ok"), this)),
      btnCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      cmdHelp(new QPushButton(QStringLiteral("Help"), this)) {
    setWindowTitle(QStringLiteral("Locate File"));
    setObjectName(QStringLiteral("frmFindFile"));
    // Position and fixed size are converted from twips, as is every control's geometry below.
    const QPoint origin(platform::ui::twipsToPixelsX(2475), platform::ui::twipsToPixelsY(2670));
    setFixedSize(platform::ui::twipsToPixelsX(6015), platform::ui::twipsToPixelsY(2160));
    move(origin);

    setGeometryTwips(lblTitle, 0, 60, 5955, 255);
    setGeometryTwips(lblPath, 120, 360, 1212, 252);
    setGeometryTwips(txtFile, 120, 600, 5835, 285);
    setGeometryTwips(lblBrowse, 1200, 1080, 3135, 375);
    lblBrowse->setAlignment(Qt::AlignRight | Qt::AlignTop);
    setGeometryTwips(btnBrowse, 4560, 960, 1335, 375);
    setGeometryTwips(btnOK, 1680, 1680, 1335, 375);
    setGeometryTwips(btnCancel, 3120, 1680, 1335, 375);
    setGeometryTwips(cmdHelp, 4560, 1680, 1335, 375);
    // Translucent backgrounds let the dialog's own background show through the labels.
    for (QLabel* label : {static_cast<QLabel*>(lblTitle), lblPath, lblBrowse}) {
        label->setAttribute(Qt::WA_TranslucentBackground);
    }
    platform::ui::describeWith(lblPath, txtFile);
    // Browse has no label of its own, so the hint beside it serves as its accessible description.
    btnBrowse->setAccessibleDescription(lblBrowse->text());
    // OK is the default button, so Enter in the path box presses it.
    btnOK->setDefault(true);

    connect(btnOK, &QPushButton::clicked, this, &frmFindFile::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmFindFile::btnCancel_Click);
    connect(btnBrowse, &QPushButton::clicked, this, &frmFindFile::btnBrowse_Click);
    // Help has nothing behind it.
}

void frmFindFile::setTitleFor(const QString& fileName) {
    // Example: "Z_Vorn.mdb" gives "Could not locate File :Z_Vorn.mdb"; the elided label shortens a
    // long path.
    lblTitle->setText(kTitlePrefix + fileName);
}

void frmFindFile::setFileName(const QString& name) {
    fileName_ = name;
    // The path box gets folder, backslash and name only once a folder is known; the title follows
    // the name either way.
    if (!initDir_.isEmpty()) {
        txtFile->setText(initDir_ + QLatin1Char('\\') + fileName_);
    }
    setTitleFor(fileName_);
}

void frmFindFile::setInitDir(const QString& dir) {
    initDir_ = dir;
    // The same join as in setFileName, for when the name was set first.
    if (!fileName_.isEmpty()) {
        txtFile->setText(initDir_ + QLatin1Char('\\') + fileName_);
    }
}

void frmFindFile::Locate_File(const QString& strFileNameA, platform::Boolean& bAcceptedA,
                              QString& strFileFullPathA, const std::optional<QString>& varInitDirA,
                              const std::optional<QString>& varFileTypeA,
                              const std::optional<QString>& varFileType_DescA) {
    // Reset first, so a dialog used a second time does not report the previous acceptance.
    accepted_ = platform::vbFalse;
    fileName_ = strFileNameA;  // the path box keeps its text
    setTitleFor(strFileNameA);
    if (varInitDirA) {
        setInitDir(*varInitDirA);
        txtFile->setText(fileName_);
    }
    if (varFileTypeA) {
        setFileType(*varFileTypeA);
    }
    if (varFileType_DescA) {
        setFileType_Desc(*varFileType_DescA);
    }
    platform::ui::host().execModal(*this);
    bAcceptedA = accepted_;
    // The path goes out only when accepted, so a cancelled call empties the caller's string even
    // after an earlier OK.
    strFileFullPathA = platform::isTrue(accepted_) ? fileFullPath_ : QString();
    close();
}

void frmFindFile::btnOK_Click() {
    // A catalogue on a server is taken as typed, unless the engine would refuse the location.
    const QString typed = txtFile->text().trimmed();
    if (platform::dao::isServerLocation(typed)) {
        try {
            // Called only for the error it may raise; its result is not used.
            platform::dao::databaseLocation(typed);
        } catch (const platform::RuntimeError& e) {
            // The dialog stays open so the user can correct the location.
            platform::ui::MsgBox(e.description(), platform::ui::vbExclamation, windowTitle());
            return;
        }
        fileFullPath_ = typed;
        accepted_ = platform::vbTrue;
        accept();
        return;
    }
    // A path typed in the host's own form is taken as the same file.
    const QString path = platform::files::fromUserPath(txtFile->text());
    // An unreachable file gets no message: the dialog simply stays open. The server branch above
    // trims the text, while this one passes it untrimmed to fromUserPath.
    if (platform::isTrue(bFileAccessible(path))) {
        fileFullPath_ = path;
        accepted_ = platform::vbTrue;
        accept();
    }
}

void frmFindFile::btnCancel_Click() {
    // Cleared before closing, so Locate_File reports false and an empty path.
    accepted_ = platform::vbFalse;
    QDialog::reject();
}

void frmFindFile::reject() {
    // Routed through the Cancel handler, so Escape and the close box reset accepted_ just as the
    // button does.
    btnCancel_Click();
}

// Example: type "MDB" with description "Access Database File" gives "Access Database File (*.MDB)|
// *.MDB|All (*.*)| *.*"; bFileNameDialog turns each pipe into a NUL.
QString frmFindFile::browseFilter() const {
    QString filter;
    if (!fileType_.isEmpty()) {
        filter = fileTypeDesc_ + QStringLiteral(" (*.") + fileType_ + QStringLiteral(")| *.") +
                 fileType_ + QLatin1Char('|');
    }
    return filter + QStringLiteral("All (*.*)| *.*");
}

void frmFindFile::btnBrowse_Click() {
    QString fileName;
    QString fileTitle;
    std::int32_t flags = 0;
    // The file name starts empty and the filter index 1 selects the first entry; a cancelled pick
    // returns false and leaves the box as it was.
    if (platform::isTrue(
            bOpenFileDialog(fileName, &fileTitle, &flags, nullptr, browseFilter(), 1))) {
        txtFile->setText(fileName);
    }
}

}  // namespace utilities
