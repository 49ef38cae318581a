/*
 * Builds and drives the Repair/Compact main window. Five buttons and a Database menu run the
 * back-up, restore, compact, repair and connect routines, passing this window to each. Form_Load
 * centres the window, then resolves the database path into gstrDBPath and the status line. Moving
 * the pointer over a control or the bare background swaps the hint panel's text. Every way out,
 * through the Exit button, the menu or the close box, asks once and ends the event loop.
 */
#include "utilities/shell/frm_rc_dbase.h"

#include "utilities/maintenance/jet_conversion.h"
#include "utilities/settings/settings_wrappers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <memory>

#include "platform/comdlg/common_dialog.h"
#include "platform/runtime/app.h"
#include "platform/runtime/error.h"
#include "platform/ui/accessible_names.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/pointer.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui_host.h"
#include "utilities/maintenance/backup_restore.h"
#include "utilities/maintenance/connect.h"
#include "utilities/maintenance/frm_backup.h"
#include "utilities/maintenance/repair.h"
#include "utilities/settings/file_location.h"
#include "utilities/settings/path_helpers.h"
#include "utilities/state/program_state.h"
#include "utilities/shell/hint_panel.h"

namespace utilities {

using platform::ui::setGeometryTwips;

namespace {

const QString kCaption = QStringLiteral("Repair/Compact Database");
const QString kIntroduction = QStringLiteral(
    "This utility lets you back up, repair or compact your database. Make sure the Melodrome is "
    "closed");
const QColor kBlack(0, 0, 0);
// Dark red is used only for the Restore warning.
const QColor kDarkRed(192, 0, 0);

// Every button sits on one row at 960 twips, 975 wide; autoDefault is off, and Enter is handled in
// keyPressEvent instead.
QPushButton* makeButton(QWidget* parent, const QString& caption, int left) {
    auto* button = new QPushButton(caption, parent);
    setGeometryTwips(button, left, 960, 975, 375);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

frmRCDbase::frmRCDbase(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmRCDbase"));
    setWindowTitle(kCaption);
    buildControls();
    buildMenu();
    // Kept for the window's whole life and handed to Connect_To_Db, with the *.mdb pattern as its
    // starting file name.
    cmdFindFile = std::make_unique<platform::comdlg::CommonDialog>(this);
    cmdFindFile->FileName = QStringLiteral("*.mdb");
    cmdFindFile->CancelError = true;
    // The size is known before the window is shown, so that it can be centred on loading.
    adjustSize();
    setFixedSize(size());
}

frmRCDbase::~frmRCDbase() = default;

void frmRCDbase::buildControls() {
    auto* client = new QWidget(this);
    // The client area's fixed size is what adjustSize in the constructor turns into the window
    // size.
    client->setFixedSize(platform::ui::twipsToPixelsX(5520), platform::ui::twipsToPixelsY(1710));
    client->setMouseTracking(true);
    // With mouse tracking, moves arrive without a button pressed; the event filter turns them into
    // hints.
    client->installEventFilter(this);
    setCentralWidget(client);

    txtOption = new HintPanel(client);
    setGeometryTwips(txtOption, 120, 120, 5295, 735);
    // No label describes the panel; its name says what its text is.
    platform::ui::nameControl(txtOption, QStringLiteral("Hint"));
    // The hint panel's request for the default button is passed on to Back up, the window's
    // default.
    connect(txtOption, &HintPanel::defaultButtonRequested, this, [this] { cmdBackup->click(); });

    cmdBackup = makeButton(client, QStringLiteral("&Back up "), 120);
    cmdRestore = makeButton(client, QStringLiteral("Res&tore"), 1200);
    cmdCompress = makeButton(client, QStringLiteral("&Compact"), 2280);
    cmdRepair = makeButton(client, QStringLiteral("&Repair"), 3360);
    cmdExit = makeButton(client, QStringLiteral("E&xit"), 4440);
    cmdBackup->setDefault(true);
    for (QWidget* part : {static_cast<QWidget*>(txtOption), static_cast<QWidget*>(cmdBackup),
                          static_cast<QWidget*>(cmdRestore), static_cast<QWidget*>(cmdCompress),
                          static_cast<QWidget*>(cmdRepair), static_cast<QWidget*>(cmdExit)}) {
        part->setMouseTracking(true);
        part->installEventFilter(this);
    }

    SSPanel1 = new QFrame(client);
    setGeometryTwips(SSPanel1, 120, 1440, 5295, 255);
    SSPanel1->setAutoFillBackground(true);
    QPalette grey = SSPanel1->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));  // &H00C0C0C0&
    SSPanel1->setPalette(grey);
    lblStatus = new QLabel(SSPanel1);
    setGeometryTwips(lblStatus, 0, 0, 5175, 210);

    connect(cmdBackup, &QPushButton::clicked, this, [this] {
        // The hint keeps its text but is redrawn in black before the back-up starts.
        txtOption->showHint(txtOption->toPlainText(), kBlack);
        Backup_Db();
    });
    connect(cmdRestore, &QPushButton::clicked, this, &frmRCDbase::Restore_Db);
    connect(cmdCompress, &QPushButton::clicked, this, &frmRCDbase::Compress_Db);
    connect(cmdRepair, &QPushButton::clicked, this, &frmRCDbase::Repair_Db);
    // Exit asks first; exitProgram then closes without asking a second time.
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (confirmExit()) {
            exitProgram();
        }
    });
}

void frmRCDbase::buildMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Database"));
    // Adds one action with its shortcut, wired to a member slot; the returned pointer fills the
    // matching menu member.
    const auto item = [&](const QString& caption, const QKeySequence& shortcut, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    mnuBackupDatabase = item(QStringLiteral("&Back up Database"),
                             QKeySequence(QStringLiteral("Ctrl+B")), &frmRCDbase::Backup_Db);
    mnuRestoreDatabase = item(QStringLiteral("Rest&ore Database"),
                              QKeySequence(QStringLiteral("Ctrl+O")), &frmRCDbase::Restore_Db);
    mnuRepairDatabase = item(QStringLiteral("&Repair Database"),
                             QKeySequence(QStringLiteral("Ctrl+R")), &frmRCDbase::Repair_Db);
    mnuCompactDatabase = item(QStringLiteral("Co&mpact Database"),
                              QKeySequence(QStringLiteral("Ctrl+D")), &frmRCDbase::Compress_Db);
    menu->addSeparator();  // mnus
    mnuConnectDatabase = item(QStringLiteral("Co&nnect to Database"),
                              QKeySequence(QStringLiteral("Ctrl+N")), &frmRCDbase::Connect_To_Db);
    menu->addSeparator();  // mnuSeperator
    // Added by hand because it needs the confirmation lambda rather than a member slot.
    mnuExit = menu->addAction(QStringLiteral("E&xit"));
    connect(mnuExit, &QAction::triggered, this, [this] {
        if (confirmExit()) {
            exitProgram();
        }
    });
}

void frmRCDbase::Form_Load() {
    // Centring comes first and uses the size fixed in the constructor; resolving the database path
    // follows.
    FormCenter(this);
    Set_Environment();
}

void frmRCDbase::Set_Environment() {
    try {
        QString path;
        // The result is not checked: when the locate is cancelled, path stays empty.
        bGetFileLocation(QStringLiteral("File Locations"), QStringLiteral("Database"),
                         QStringLiteral("Z_Vorn.mdb"), QStringLiteral("MDB"),
                         QStringLiteral("Access Database File"), path);
        // A Jet file converted at the user's word is the database from now on.
        if (const QString converted = Offer_Jet_Conversion(path); converted != path) {
            path = converted;
            // Saved at once, so the next start finds the converted file without offering again.
            bSaveSetting(QStringLiteral("File Locations"), QStringLiteral("Database"), path);
        }
        txtOption->showHint(kIntroduction);
        setStatus(path);
        // Set last, and only when nothing above raised an error.
        gstrDBPath = path;
    } catch (const platform::RuntimeError& e) {
        platform::ui::MsgBox(e.description(), platform::ui::vbCritical, platform::exeName());
    }
}

void frmRCDbase::Backup_Db() {
    // A fresh dialog window for each run, destroyed when this handler returns.
    BackupDialogWindow dialog(this);
    utilities::Backup_Db(*this, dialog);
}

void frmRCDbase::Restore_Db() {
    BackupDialogWindow dialog(this);
    utilities::Restore_Db(*this, dialog);
}

void frmRCDbase::Repair_Db() {
    utilities::Repair_Db(*this);
}
void frmRCDbase::Compress_Db() {
    utilities::Compress_Db(*this);
}
void frmRCDbase::Connect_To_Db() {
    utilities::Connect_To_Db(*this, *cmdFindFile);
}

void frmRCDbase::setBusy(bool busy) {
    platform::ui::setWindowPointer(this,
                                   busy ? platform::ui::vbHourglass : platform::ui::vbDefault);
}

void frmRCDbase::repaintNow() {
    repaint();
}

void frmRCDbase::setStatus(const QString& text) {
    lblStatus->setText(text);
}
QString frmRCDbase::status() const {
    return lblStatus->text();
}

// Maps the watched object to its hint; any object not listed leaves the hint unchanged.
void frmRCDbase::showHintFor(QObject* part) {
    if (part == centralWidget()) {
        txtOption->showHint(kIntroduction, kBlack);
    } else if (part == cmdBackup) {
        txtOption->showHint(QStringLiteral(
            "All your collection and user details are stored in the Z_Vorn.mdb. This will make a "
            "Back up copy of your database."));
    } else if (part == cmdRestore) {
        txtOption->showHint(
            QStringLiteral("Restore the Z_VORN.MDB previously backed up.\r\nNOTE : RESTORE WILL "
                           "OVERWRITE THE EXISTING DATABASE."),
            kDarkRed);
    } else if (part == cmdCompress) {
        txtOption->showHint(QStringLiteral("Compressing the database will remove deleted records "
                                           "and save disk space."),
                            kBlack);
    } else if (part == cmdRepair) {
        txtOption->showHint(QStringLiteral("This option will attempt to repair the database."),
                            kBlack);
    } else if (part == cmdExit) {
        txtOption->showHint(QStringLiteral("Close Repair/Compact utility program."));
    }
}

bool frmRCDbase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        // A button hands the moves it ignores on to the window, and the window gets an Enter
        // when the pointer comes in over a control: only a point with no control under it is
        // the window's own background.
        const auto* point = dynamic_cast<const QSinglePointEvent*>(event);
        // Example: with the pointer over Repair, the client's passed-on move finds a child under
        // the point and is skipped, while Repair's own Enter shows the repair hint.
        const bool overControl = watched == centralWidget() && point != nullptr &&
                                 centralWidget()->childAt(point->position().toPoint()) != nullptr;
        if (!overControl) {
            showHintFor(watched);
        }
    }
    // Events are only observed here and always passed on.
    return QMainWindow::eventFilter(watched, event);
}

void frmRCDbase::keyPressEvent(QKeyEvent* event) {
    // Enter runs the default button unless another button has the focus.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        qobject_cast<QPushButton*>(focusWidget()) == nullptr) {
        cmdBackup->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool frmRCDbase::confirmExit() {
    // True only for Yes; No or closing the box counts as staying.
    return platform::ui::MsgBox(QStringLiteral("Do you really want to exit the application?"),
                                platform::ui::vbYesNo + platform::ui::vbQuestion,
                                windowTitle()) == platform::ui::vbYes;
}

void frmRCDbase::exitProgram() {
    // Set before close(), so closeEvent skips a second question.
    exiting_ = true;
    frmBackup::unloadIfLoaded();
    close();
    QCoreApplication::exit(0);
}

void frmRCDbase::closeEvent(QCloseEvent* event) {
    // The close box lands here: it asks unless exitProgram already did, then unloads the back-up
    // window and ends the loop; No keeps the window open.
    if (exiting_ || confirmExit()) {
        exiting_ = true;
        frmBackup::unloadIfLoaded();
        event->accept();
        QCoreApplication::exit(0);
    } else {
        event->ignore();
    }
}

}  // namespace utilities
