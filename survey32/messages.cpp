/*
 * Wraps runtime errors and notices into OK-only exclamation message boxes under the program title.
 */
#include "survey32/messages.h"

#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"

namespace survey32 {

using namespace platform::ui;

QString displayNumber(long long number) {
    // 5 gives " 5" and -5 gives "-5": the blank takes the place a minus sign would.
    return number >= 0 ? QLatin1Char(' ') + QString::number(number) : QString::number(number);
}

void reportError(const platform::RuntimeError& error, const QString& separator) {
    Beep();
    MsgBox(displayNumber(error.number()) + separator + error.description(),
           vbOKOnly + vbExclamation, kProgramTitle);
}

void reportDescription(const platform::RuntimeError& error) {
    Beep();
    MsgBox(error.description(), vbOKOnly + vbExclamation, kProgramTitle);
}

void notify(const QString& text) {
    MsgBox(text, vbOKOnly + vbExclamation, kProgramTitle);
}

}  // namespace survey32
