/*
 * The back-up dialog, its two browse buttons and OK, and the runner that shows it modally and
 * returns the two paths. The constructor lays the controls out in twips, wires the buttons,
 * records itself as the loaded dialog, then fills the proposals through Set_Environment. Each
 * button handler traps a RuntimeError, stays silent when the file dialog was cancelled and reports
 * any other error by number. choose() builds a fresh dialog on every call and reads both text
 * boxes only after the dialog was accepted.
 */
#include "utilities/maintenance/frm_backup.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/comdlg/common_dialog.h"
#include "platform/dao/location.h"
#include "platform/runtime/error.h"
#include "platform/ui/accessible_names.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui_host.h"
#include "utilities/errors/show_error.h"
#include "utilities/maintenance/backup_state.h"
#include "utilities/maintenance/server_catalogue.h"
#include "utilities/settings/path_helpers.h"
#include "utilities/state/program_state.h"

namespace utilities {

using platform::ui::setGeometryTwips;

namespace {

// The one dialog loaded now, or null. It is a function-local static, so it is null before any
// dialog exists.
frmBackup*& loaded() {
    static frmBackup* dialog = nullptr;
    return dialog;
}

// The number of a trapped error as the buttons report it: as decimal text.
void reportAsNumber(const platform::RuntimeError& e, const char* routine) {
    // The same number goes in as the error code and, as decimal text, as the description; no title
    // is passed.
    ShowError(platform::errorNumber16(e.number()), routine, QString::number(e.number()), {});
}

}  // namespace

frmBackup::frmBackup(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      txtSource(new QLineEdit(this)),
      cmdGetSource(new QPushButton(QStringLiteral("&From"), this)),
      txtDestination(new QLineEdit(this)),
      cmdGetDestination(new QPushButton(QStringLiteral("&To"), this)),
      cmdOk(new QPushButton(QStringLiteral("&OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      dlgBackup(std::make_unique<platform::comdlg::CommonDialog>(this)) {
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Back up Database"));
    setFixedSize(platform::ui::twipsToPixelsX(4830), platform::ui::twipsToPixelsY(1620));
    setGeometryTwips(txtSource, 240, 240, 3975, 285);
    setGeometryTwips(cmdGetSource, 4200, 240, 495, 285);
    setGeometryTwips(txtDestination, 240, 720, 3975, 285);
    setGeometryTwips(cmdGetDestination, 4200, 720, 495, 285);
    setGeometryTwips(cmdOk, 2160, 1200, 975, 375);
    setGeometryTwips(cmdCancel, 3240, 1200, 975, 375);
    cmdOk->setDefault(true);
    // The boxes have no labels: each is named by the button beside it.
    platform::ui::nameControl(txtSource, cmdGetSource->text());
    platform::ui::nameControl(txtDestination, cmdGetDestination->text());

    // One entry named for the database type; it lists the back-up files (.BAK) as well, since
    // those are what Restore picks from.
    dlgBackup->Filter = QStringLiteral("Access Database (*.mdb)|*.mdb;*.bak");
    // With CancelError set, a cancelled file dialog raises DialogCancelled, which every click
    // handler below catches and ignores.
    dlgBackup->CancelError = true;

    connect(cmdGetSource, &QPushButton::clicked, this, &frmBackup::cmdGetSource_Click);
    connect(cmdGetDestination, &QPushButton::clicked, this, &frmBackup::cmdGetDestination_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmBackup::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Recorded so that unloadIfLoaded can find and close this dialog.
    loaded() = this;
    Set_Environment();
}

frmBackup::~frmBackup() {
    // The record is cleared only while it still names this dialog. choose() builds the new dialog
    // before the old one is destroyed, so the old destructor must leave the new entry in place.
    if (loaded() == this) {
        loaded() = nullptr;
    }
}

void frmBackup::unloadIfLoaded() {
    if (loaded() != nullptr) {
        loaded()->close();
    }
}

void frmBackup::Set_Environment() {
    FormCenter(this);
    // The caption is applied only in the Backup and Restore modes; any other mode keeps the
    // constructor's title. Source and destination are filled in every mode.
    const BackupProposal proposal = backupProposal(gstrBackupMode, gstrDBPath);
    if (gstrBackupMode == QLatin1String("Backup") || gstrBackupMode == QLatin1String("Restore")) {
        setWindowTitle(proposal.caption);
    }
    txtSource->setText(proposal.source);
    txtDestination->setText(proposal.destination);
}

void frmBackup::cmdGetSource_Click() {
    try {
        // For a server catalogue, no file name is proposed, since it has none, and the dialog
        // starts in the folder its back-ups go to.
        dlgBackup->InitDir = catalogueFolder(gstrDBPath);
        dlgBackup->FileName =
            platform::dao::isServerLocation(gstrDBPath) ? QString() : strNameof(gstrDBPath);
        dlgBackup->AcceptsTyped = platform::dao::isServerLocation;
        dlgBackup->ShowOpen();
        txtSource->setText(dlgBackup->FileName);
    } catch (const platform::RuntimeError& e) {
        if (e.number() != platform::err::DialogCancelled) {
            reportAsNumber(e, "cmdGetSource_Click");
        }
    }
}

void frmBackup::cmdGetDestination_Click() {
    try {
        // Unlike the source, FileName is left as the dialog last held it; the catalogue folder
        // serves only when no start folder is set.
        dlgBackup->StartFolderWhenUnset = catalogueFolder(gstrDBPath);
        dlgBackup->AcceptsTyped = platform::dao::isServerLocation;
        dlgBackup->ShowSave();
        txtDestination->setText(dlgBackup->FileName);
    } catch (const platform::RuntimeError& e) {
        if (e.number() != platform::err::DialogCancelled) {
            reportAsNumber(e, "cmdGetDestination_Click");
        }
    }
}

void frmBackup::cmdOk_Click() {
    try {
        // Incomplete paths leave the dialog open, with no message from here.
        if (!backupPathsComplete(txtSource->text(), txtDestination->text())) {
            return;
        }
        // Cleared before accept() so that the command, once it resumes, sees the back-up as not
        // cancelled.
        gblnBackupCancelled = platform::vbFalse;
        accept();  // hides the dialog; the command resumes
        // Lets the hidden dialog's events be processed before the command goes on.
        platform::ui::DoEvents();
    } catch (const platform::RuntimeError& e) {
        if (e.number() != platform::err::DialogCancelled) {
            reportAsNumber(e, "cmdOk_Click");
        }
    }
}

std::optional<BackupPaths> BackupDialogWindow::choose() {
    // Any earlier dialog is destroyed only after the new one exists, so loaded() ends up naming
    // the new one.
    dialog_ = std::make_unique<frmBackup>(owner_);
    if (platform::ui::host().execModal(*dialog_) != QDialog::Accepted) {
        return std::nullopt;
    }
    // The dialog stays alive in dialog_ until close(), so its text boxes can still be read here.
    return BackupPaths{dialog_->txtSource->text(), dialog_->txtDestination->text()};
}

}  // namespace utilities
