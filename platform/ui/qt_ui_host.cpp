/*
 * Implements the window programs' host with Qt. Style numbers become message box icons and
 * buttons, and pointer numbers become cursor shapes. The dialogs run modally, with their native
 * versions turned off. Message boxes and dialogs block until they are closed; only notice returns
 * at once. defaultHost here gives one QtUiHost per process, made on first use.
 */
#include "platform/ui/qt_ui_host.h"

#include "platform/ui/default_host.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>

#include "platform/printer/printer_setup_dialog.h"
#include "platform/runtime/app.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/pointer.h"

namespace platform::ui {

namespace {

// Boxes take lines separated by CR, CR LF or LF; Qt's label wants LF.
QString displayText(QString prompt) {
    // CR LF is replaced first, or each pair would become two line breaks.
    prompt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    prompt.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return prompt;
}

QMessageBox::Icon iconOf(int style) {
    // 0x70 keeps only the icon bits: vbYesNo + vbQuestion = 36 gives 32, a question icon.
    switch (style & 0x70) {
        case vbCritical:
            return QMessageBox::Critical;
        case vbQuestion:
            return QMessageBox::Question;
        case vbExclamation:
            return QMessageBox::Warning;
        case vbInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// The buttons of a style, in the platform's order, each with its answer.
QList<QPair<QMessageBox::StandardButton, int>> buttonsOf(int style) {
    // Style values 6 and 7 fall through to a lone OK button.
    switch (style & 7) {
        case vbOKCancel:
            return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        case vbAbortRetryIgnore:
            return {{QMessageBox::Abort, vbAbort},
                    {QMessageBox::Retry, vbRetry},
                    {QMessageBox::Ignore, vbIgnore}};
        case vbYesNoCancel:
            return {{QMessageBox::Yes, vbYes},
                    {QMessageBox::No, vbNo},
                    {QMessageBox::Cancel, vbCancel}};
        case vbYesNo:
            return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        case vbRetryCancel:
            return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        default:
            return {{QMessageBox::Ok, vbOK}};
    }
}

Qt::CursorShape shapeOf(int pointer) {
    switch (pointer) {
        case 2:
            return Qt::CrossCursor;
        case 3:
            return Qt::IBeamCursor;
        case 5:
        case 15:
            return Qt::SizeAllCursor;
        case 6:
            return Qt::SizeBDiagCursor;
        case 7:
            return Qt::SizeVerCursor;
        case 8:
            return Qt::SizeFDiagCursor;
        case 9:
            return Qt::SizeHorCursor;
        case 10:
            return Qt::UpArrowCursor;
        case 11:
            return Qt::WaitCursor;
        case 12:
            return Qt::ForbiddenCursor;
        case 13:
            return Qt::BusyCursor;
        case 14:
            return Qt::WhatsThisCursor;
        // vbDefault, vbArrow and any number not listed above give the arrow.
        default:
            return Qt::ArrowCursor;
    }
}

}  // namespace

int QtUiHost::messageBox(const QString& prompt, int style, const QString& title) {
    QMessageBox box(iconOf(style), title.isEmpty() ? platform::exeName() : title,
                    displayText(prompt), QMessageBox::NoButton, QApplication::activeWindow());
    const auto buttons = buttonsOf(style);
    QList<QPushButton*> pushButtons;
    for (const auto& [button, answer] : buttons) {
        pushButtons << box.addButton(button);
        // Cancel, or a lone OK, answers Escape; Abort/Retry/Ignore and Yes/No get no escape
        // button.
        if (answer == vbCancel || (buttons.size() == 1)) {
            box.setEscapeButton(pushButtons.last());
        }
    }
    // Bits 8 and 9 pick the default button: vbYesNo + vbDefaultButton2 = 260 gives index 1, which
    // is No; an index past the buttons falls back to the first.
    const int defaultIndex = (style >> 8) & 3;
    box.setDefaultButton(pushButtons.value(defaultIndex, pushButtons.first()));
    box.exec();
    for (int i = 0; i < pushButtons.size(); ++i) {
        if (box.clickedButton() == pushButtons[i]) {
            // The answer paired with the clicked button, found by position.
            return buttons[i].second;
        }
    }
    // Closed without a button: the escape answer.
    return buttons.size() == 1 ? buttons.first().second : vbCancel;
}

void QtUiHost::beep() {
    QApplication::beep();
}

void QtUiHost::setAppPointer(int pointer) {
    // The value is stored even without a GUI application, so appPointer() reads it back.
    appPointer_ = pointer;
    // Without a GUI application there is no cursor to set.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    if (pointer == vbDefault) {
        // Pops every override cursor, including any pushed by other code, until Qt's stack is
        // empty.
        while (QGuiApplication::overrideCursor() != nullptr) {
            QGuiApplication::restoreOverrideCursor();
        }
    } else if (QGuiApplication::overrideCursor() != nullptr) {
        // Replaces the top cursor instead of pushing a new one, so repeated calls from here keep a
        // single level.
        QGuiApplication::changeOverrideCursor(QCursor(shapeOf(pointer)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shapeOf(pointer)));
    }
}

void QtUiHost::setWindowPointer(QWidget* window, int pointer) {
    if (window == nullptr) {
        return;
    }
    if (pointer == vbDefault) {
        // Once unset, the window shows its parent's cursor again.
        window->unsetCursor();
    } else {
        window->setCursor(QCursor(shapeOf(pointer)));
    }
}

int QtUiHost::execModal(QDialog& dialog) {
    return dialog.exec();
}

std::optional<FileDialogResult> QtUiHost::fileDialog(const FileDialogRequest& request) {
    return runFileDialog(request);
}

std::optional<QColor> QtUiHost::colorDialog(const ColorDialogRequest& request) {
    // Copies into Qt's shared custom colour slots, as many as both sides have; they stay set for
    // later dialogs.
    for (int i = 0; i < request.customColors.size() && i < QColorDialog::customCount(); ++i) {
        QColorDialog::setCustomColor(i, request.customColors[i]);
    }
    QColorDialog dialog(request.initial, request.owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        // A cancelled or closed dialog gives no colour.
        return std::nullopt;
    }
    return dialog.selectedColor();
}

std::optional<QFont> QtUiHost::fontDialog(const FontDialogRequest& request) {
    QFontDialog dialog(request.initial, request.owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.selectedFont();
}

bool QtUiHost::printDialog(QPrinter& printer, QWidget* owner) {
    // Uses the platform's own printer setup dialog, working on the caller's printer.
    platform::printer::PrinterSetupDialog dialog(printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

void QtUiHost::notice(const QString& text, const QString& title) {
    // Made on the heap and non-modal so the call returns at once; WA_DeleteOnClose frees it when
    // the user closes it.
    auto* box = new QMessageBox(QMessageBox::Information,
                                title.isEmpty() ? platform::exeName() : title, displayText(text),
                                QMessageBox::Ok, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->show();
}

UiHost& defaultHost() {
    // Made on the first call and kept for the life of the process.
    static QtUiHost host;
    return host;
}

}  // namespace platform::ui
