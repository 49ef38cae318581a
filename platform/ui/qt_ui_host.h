/*
 * Declares the host that window programs get from defaultHost, which answers each UiHost request
 * with Qt. It keeps the application pointer number itself, so appPointer() returns what
 * setAppPointer last stored, even with no GUI application.
 */
#pragma once
// The real host: Qt message boxes, the system beep, override cursors and Qt's standard dialogs.
#include "platform/ui/ui_host.h"

namespace platform::ui {

class QtUiHost : public UiHost {
  public:
    int messageBox(const QString& prompt, int style, const QString& title) override;
    void beep() override;
    void setAppPointer(int pointer) override;
    int appPointer() const override { return appPointer_; }
    void setWindowPointer(QWidget* window, int pointer) override;
    int execModal(QDialog& dialog) override;
    std::optional<FileDialogResult> fileDialog(const FileDialogRequest& request) override;
    std::optional<QColor> colorDialog(const ColorDialogRequest& request) override;
    std::optional<QFont> fontDialog(const FontDialogRequest& request) override;
    bool printDialog(QPrinter& printer, QWidget* owner) override;
    void notice(const QString& text, const QString& title) override;

  private:
    // The last number given to setAppPointer; it is 0, vbDefault, until the first call.
    int appPointer_ = 0;
};

}  // namespace platform::ui
