#pragma once
// Stepping through the twelve pages with Next and Previous. The routines act on a view, so
// they run the same against the window and against a test's recorder.

namespace survey32 {

inline constexpr int kDetailsPage = 10;
inline constexpr int kSendPage = 11;

class WizardView {
  public:
    virtual ~WizardView() = default;
    virtual void setPageVisible(int page, bool visible) = 0;
    virtual void setNextEnabled(bool enabled) = 0;
    virtual void setPreviousEnabled(bool enabled) = 0;
    virtual void Compile_Reply() = 0;
};

// Window load: page 0 shown, both buttons enabled.
void StartQuestionnaire(int& intQuestionFrame, WizardView& view);
// "&Next": leaving the details page compiles the reply and disables Next.
void ShowNextQuestionFrame(int& intQuestionFrame, WizardView& view);
// "P&revious": before page 0 it beeps and disables itself.
void ShowPreviousQuestionFrame(int& intQuestionFrame, WizardView& view);

}  // namespace survey32
