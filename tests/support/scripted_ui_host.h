#pragma once
// A UiHost for tests: records every box, beep and pointer change and answers boxes and dialogs
// from a script. A box or dialog the script did not expect fails the test.
#include <QDialog>
#include <deque>
#include <functional>
#include <vector>

#include "platform/ui/ui_host.h"
#include "tests/support/qt_printers.h"

namespace testing_support {

struct BoxEvent {
    QString prompt;
    int style = 0;
    QString title;
    // The pointer last set on a window when the box came up.
    int windowPointer = 0;
};

class ScriptedUiHost : public platform::ui::UiHost {
  public:
    ScriptedUiHost();
    ~ScriptedUiHost() override;

    // Script: answers for the boxes to come, in order.
    void answerBox(int answer);
    // Script: the next modal dialog of ours is handed to this function, which may drive its
    // controls, and whose result is the dialog's result code.
    void onModal(std::function<int(QDialog&)> handler);
    // Script: the next standard file dialog returns this (nullopt = cancelled).
    void answerFileDialog(std::optional<platform::ui::FileDialogResult> result);
    void answerColorDialog(std::optional<QColor> result);
    void answerFontDialog(std::optional<QFont> result);
    void answerPrintDialog(std::function<bool(QPrinter&)> handler);

    // What happened.
    const std::vector<BoxEvent>& boxes() const { return boxes_; }
    int beeps() const { return beeps_; }
    const std::vector<int>& appPointerHistory() const { return pointers_; }
    const std::vector<platform::ui::FileDialogRequest>& fileDialogs() const { return fileDialogs_; }
    const std::vector<platform::ui::ColorDialogRequest>& colorDialogs() const {
        return colorDialogs_;
    }
    const std::vector<platform::ui::FontDialogRequest>& fontDialogs() const { return fontDialogs_; }
    int modalCount() const { return modals_; }
    const std::vector<QString>& notices() const { return notices_; }
    // True when every scripted answer was used.
    bool scriptDone() const;

    // UiHost
    int messageBox(const QString& prompt, int style, const QString& title) override;
    void beep() override { ++beeps_; }
    void setAppPointer(int pointer) override;
    int appPointer() const override { return appPointer_; }
    void setWindowPointer(QWidget* window, int pointer) override;
    int execModal(QDialog& dialog) override;
    std::optional<platform::ui::FileDialogResult> fileDialog(
        const platform::ui::FileDialogRequest& request) override;
    std::optional<QColor> colorDialog(const platform::ui::ColorDialogRequest& request) override;
    std::optional<QFont> fontDialog(const platform::ui::FontDialogRequest& request) override;
    bool printDialog(QPrinter& printer, QWidget* owner) override;
    void notice(const QString& text, const QString&) override { notices_.push_back(text); }

  private:
    platform::ui::ScopedHost installed_;
    std::deque<int> boxAnswers_;
    std::deque<std::function<int(QDialog&)>> modalHandlers_;
    std::deque<std::optional<platform::ui::FileDialogResult>> fileAnswers_;
    std::deque<std::optional<QColor>> colorAnswers_;
    std::deque<std::optional<QFont>> fontAnswers_;
    std::deque<std::function<bool(QPrinter&)>> printHandlers_;
    std::vector<BoxEvent> boxes_;
    std::vector<platform::ui::FileDialogRequest> fileDialogs_;
    std::vector<platform::ui::ColorDialogRequest> colorDialogs_;
    std::vector<platform::ui::FontDialogRequest> fontDialogs_;
    std::vector<int> pointers_;
    std::vector<QString> notices_;
    int beeps_ = 0;
    int appPointer_ = 0;
    int windowPointer_ = 0;
    int modals_ = 0;
};

}  // namespace testing_support
