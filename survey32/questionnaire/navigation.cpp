/*
 * Moves the caller's page index one step and tells the view which pages to show or hide and which
 * buttons to enable.
 */
#include "survey32/questionnaire/navigation.h"

#include "platform/runtime/error.h"
#include "platform/ui/msgbox.h"
#include "survey32/messages.h"

namespace survey32 {

void StartQuestionnaire(int& intQuestionFrame, WizardView& view) {
    intQuestionFrame = 0;
    view.setPageVisible(intQuestionFrame, true);
    view.setPreviousEnabled(true);
    view.setNextEnabled(true);
}

void ShowNextQuestionFrame(int& intQuestionFrame, WizardView& view) {
    try {
        // If compiling raises an error, it is reported, and the index stays at 10 with Next
        // disabled.
        if (intQuestionFrame == kDetailsPage) {
            view.setNextEnabled(false);
            view.Compile_Reply();
        }
        intQuestionFrame = intQuestionFrame + 1;
        if (intQuestionFrame > 0) {
            view.setPreviousEnabled(true);
        }
        // From page 11 the step reaches 12; it beeps and goes back to 11, then page 11 is shown
        // and page 10 hidden.
        if (intQuestionFrame > kSendPage) {
            platform::ui::Beep();
            intQuestionFrame = kSendPage;
        }
        view.setPageVisible(intQuestionFrame, true);
        view.setPageVisible(intQuestionFrame - 1, false);
    } catch (const platform::RuntimeError& e) {
        reportError(e, QStringLiteral(" "));
    }
}

void ShowPreviousQuestionFrame(int& intQuestionFrame, WizardView& view) {
    intQuestionFrame = intQuestionFrame - 1;
    if (intQuestionFrame == kDetailsPage) {
        view.setNextEnabled(true);
    }
    // From page 0 the step gives -1: it beeps, returns to 0 and disables Previous; page 1 is then
    // hidden.
    if (intQuestionFrame < 0) {
        platform::ui::Beep();
        intQuestionFrame = 0;
        view.setPreviousEnabled(false);
    }
    view.setPageVisible(intQuestionFrame, true);
    view.setPageVisible(intQuestionFrame + 1, false);
}

}  // namespace survey32
