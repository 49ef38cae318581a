/*
 * Implements the scripted UiHost. Tests queue answers with the answer* and onModal calls. Each
 * UiHost call records its request and then takes the oldest queued answer of its own kind, first
 * in first out. A call that finds its queue empty fails the test through gtest but still returns a
 * cancel-like value, so the code under test keeps running. The destructor checks that every queued
 * answer of every kind was used.
 */
#include "tests/support/scripted_ui_host.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace testing_support {

// installed_ is handed the host while the host is still being built. It is declared first among
// the members, so it is initialised before any of the queues.
ScriptedUiHost::ScriptedUiHost() : installed_(*this) {}

ScriptedUiHost::~ScriptedUiHost() {
    // This runs while the members still exist, so leftover answers of any kind are reported. A
    // test that scripts a box or dialog its code never opens fails here.
    EXPECT_TRUE(scriptDone()) << "scripted answers left unused";
}

void ScriptedUiHost::answerBox(int answer) {
    boxAnswers_.push_back(answer);
}
void ScriptedUiHost::onModal(std::function<int(QDialog&)> handler) {
    modalHandlers_.push_back(std::move(handler));
}
void ScriptedUiHost::answerFileDialog(std::optional<platform::ui::FileDialogResult> result) {
    fileAnswers_.push_back(std::move(result));
}
void ScriptedUiHost::answerColorDialog(std::optional<QColor> result) {
    colorAnswers_.push_back(result);
}
void ScriptedUiHost::answerFontDialog(std::optional<QFont> result) {
    fontAnswers_.push_back(std::move(result));
}
void ScriptedUiHost::answerPrintDialog(std::function<bool(QPrinter&)> handler) {
    printHandlers_.push_back(std::move(handler));
}

bool ScriptedUiHost::scriptDone() const {
    return boxAnswers_.empty() && modalHandlers_.empty() && fileAnswers_.empty() &&
           colorAnswers_.empty() && fontAnswers_.empty() && printHandlers_.empty();
}

// The box is recorded before the answer is looked up, so boxes() lists unexpected boxes too.
// windowPointer_ is the value from the last setWindowPointer call, or 0 if there was none.
int ScriptedUiHost::messageBox(const QString& prompt, int style, const QString& title) {
    boxes_.push_back({prompt, style, title, windowPointer_});
    if (boxAnswers_.empty()) {
        ADD_FAILURE() << "unexpected message box: " << prompt.toStdString();
        return 2;
    }
    const int answer = boxAnswers_.front();
    boxAnswers_.pop_front();
    return answer;
}

// appPointer_ keeps only the latest value, while pointers_ keeps every call in order, repeats
// included, for appPointerHistory().
void ScriptedUiHost::setAppPointer(int pointer) {
    appPointer_ = pointer;
    pointers_.push_back(pointer);
}

// Only the latest value is kept, for the next BoxEvent. It is also set on the window as the
// dynamic property scriptedPointer, so a test can read it back from the widget itself.
void ScriptedUiHost::setWindowPointer(QWidget* window, int pointer) {
    windowPointer_ = pointer;
    if (window != nullptr) {
        window->setProperty("scriptedPointer", pointer);
    }
}

// modals_ counts every call, including the unexpected ones that find no handler.
int ScriptedUiHost::execModal(QDialog& dialog) {
    ++modals_;
    if (modalHandlers_.empty()) {
        ADD_FAILURE() << "unexpected modal dialog: " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    // The handler is moved out and popped before it runs. A handler that opens a further modal
    // dialog therefore gets the next queued handler, not itself again.
    auto handler = std::move(modalHandlers_.front());
    modalHandlers_.pop_front();
    return handler(dialog);
}

std::optional<platform::ui::FileDialogResult> ScriptedUiHost::fileDialog(
    const platform::ui::FileDialogRequest& request) {
    fileDialogs_.push_back(request);
    if (fileAnswers_.empty()) {
        ADD_FAILURE() << "unexpected file dialog";
        return std::nullopt;
    }
    auto answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    return answer;
}

std::optional<QColor> ScriptedUiHost::colorDialog(const platform::ui::ColorDialogRequest& request) {
    colorDialogs_.push_back(request);
    if (colorAnswers_.empty()) {
        ADD_FAILURE() << "unexpected colour dialog";
        return std::nullopt;
    }
    auto answer = colorAnswers_.front();
    colorAnswers_.pop_front();
    return answer;
}

std::optional<QFont> ScriptedUiHost::fontDialog(const platform::ui::FontDialogRequest& request) {
    fontDialogs_.push_back(request);
    if (fontAnswers_.empty()) {
        ADD_FAILURE() << "unexpected font dialog";
        return std::nullopt;
    }
    auto answer = fontAnswers_.front();
    fontAnswers_.pop_front();
    return answer;
}

// Print dialog calls are not recorded, unlike the other dialogs, and the owner widget is not used.
// Only the handler queue sees them.
bool ScriptedUiHost::printDialog(QPrinter& printer, QWidget*) {
    if (printHandlers_.empty()) {
        ADD_FAILURE() << "unexpected print dialog";
        return false;
    }
    auto handler = std::move(printHandlers_.front());
    printHandlers_.pop_front();
    return handler(printer);
}

}  // namespace testing_support
