/*
 * Answers message boxes for command-line tools by writing the caption and text to standard error
 * and returning a fixed answer chosen by the button bits.
 */
#include "platform/ui/console_ui_host.h"

#include <cstdio>

#include "platform/runtime/app.h"
#include "platform/ui/msgbox.h"

namespace platform::ui {

void ConsoleUiHost::notice(const QString& text, const QString& title) {
    // vbOKOnly + vbInformation is 64, which sets no button bits, so the notice prints and takes
    // the OK answer.
    messageBox(text, vbOKOnly + vbInformation, title);
}

int ConsoleUiHost::messageBox(const QString& prompt, int style, const QString& title) {
    QString text = prompt;
    // CR LF is replaced first; in the other order each CR LF would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString caption = title.isEmpty() ? platform::exeName() : title;
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    switch (style & 7) {
        case vbYesNo:
        // Yes/No/Cancel never answers Cancel here, only Yes or No.
        case vbYesNoCancel:
            return answerYes_ ? vbYes : vbNo;
        case vbOKCancel:
        case vbRetryCancel:
            return vbCancel;
        case vbAbortRetryIgnore:
            return vbAbort;
        default:
            return vbOK;
    }
}

// QDialog::Rejected, spelt out: no window is shown, and the host does not link the widgets.
int ConsoleUiHost::execModal(QDialog&) {
    return 0;
}

}  // namespace platform::ui
