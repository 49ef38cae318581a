#include "utilities/errors/show_error.h"

#include "platform/runtime/app.h"
#include "platform/runtime/end_program.h"
#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/pointer.h"

namespace utilities {

namespace {
const QChar kCR(13);
}

void ShowError(std::int16_t number, const QString& routine, const QString& message,
               const QString& title) {
    try {
        // Callers often hold the hourglass when the error strikes; only the
        // application-wide pointer is theirs to lose here.
        platform::ui::setAppPointer(platform::ui::vbDefault);

        const QString caption = title.isEmpty() ? platform::exeName() : title;
        QString prompt = QStringLiteral("Error: ") + QString::number(number) + QLatin1Char(' ') +
                         platform::errorDescription(number);
        if (!routine.isEmpty()) {
            prompt += QStringLiteral(" Routine <") + routine + QLatin1Char('>');
        }
        if (!message.isEmpty()) {
            prompt += kCR;
            prompt += kCR;
            prompt += message;
        }
        platform::ui::Beep();
        platform::ui::MsgBox(prompt, platform::ui::vbExclamation, caption);
    } catch (...) {
        // The reporter itself failed: nothing sensible is left to report to.
        platform::EndProgram(1);
    }
}

}  // namespace utilities
