#pragma once
// The host of command-line tools: what a box would say goes to standard error, and a question
// gets a fixed answer (No, Cancel or OK unless the caller asked for Yes).
#include "platform/ui/ui_host.h"

namespace platform::ui {

class ConsoleUiHost : public UiHost {
  public:
    // answerYes: questions (Yes/No) are answered Yes instead of No.
    explicit ConsoleUiHost(bool answerYes = false) : answerYes_(answerYes) {}

    int messageBox(const QString& prompt, int style, const QString& title) override;
    void beep() override {}
    void setAppPointer(int pointer) override { appPointer_ = pointer; }
    int appPointer() const override { return appPointer_; }
    void setWindowPointer(QWidget*, int) override {}
    int execModal(QDialog& dialog) override;
    std::optional<FileDialogResult> fileDialog(const FileDialogRequest&) override { return {}; }
    std::optional<QColor> colorDialog(const ColorDialogRequest&) override { return {}; }
    std::optional<QFont> fontDialog(const FontDialogRequest&) override { return {}; }
    bool printDialog(QPrinter&, QWidget*) override { return false; }
    void notice(const QString& text, const QString& title) override;

  private:
    bool answerYes_;
    int appPointer_ = 0;
};

}  // namespace platform::ui
