#pragma once
// The window tests of both programs share their shape: a table of windows, each opened as its
// program opens it and checked while it is shown, and the same checks for every window.
#include <QStringList>
#include <functional>

#include "tests/support/scripted_ui_host.h"

class QDialog;
class QWidget;

namespace testing_support {

using WindowCheck = std::function<void(QWidget&)>;

struct WindowCase {
    const char* name;
    std::function<void(ScriptedUiHost&, const WindowCheck&)> open;
};

// Shows the window, makes it active and checks it.
void checkShown(QWidget& window, const WindowCheck& check);
// The same for a modal dialog the scripted host hands over; the dialog is then cancelled.
int checkModal(QDialog& dialog, const WindowCheck& check);

// Every control named, Tab through the controls in reading order, every access key unique and
// reaching its control (`allowedClashes`: keys that the windows' given captions share).
void expectKeyboardAndNames(QWidget& window, const QStringList& allowedClashes = {});
// Every control inside its parent, every caption inside its control.
void expectNothingClipped(QWidget& window);

}  // namespace testing_support
