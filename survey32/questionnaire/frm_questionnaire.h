#pragma once
// The questionnaire window: twelve stacked pages, Previous/Next/Exit below them, the mail
// controls. Each event goes to a routine of its subsystem.
#include <QDialog>
#include <QList>
#include <QStringList>

#include "platform/mail/mapi.h"
#include "platform/runtime/boolean.h"
#include "survey32/questionnaire/answers.h"
#include "survey32/questionnaire/navigation.h"
#include "survey32/questionnaire/page_builder.h"
#include "survey32/reply/reply_source.h"

class QGroupBox;
class QPushButton;

namespace survey32 {

class frmQuestionnaire : public QDialog, private WizardView, private ReplySource {
    Q_OBJECT
  public:
    explicit frmQuestionnaire(QWidget* parent = nullptr);

    // Published operations.
    void ShowNextQuestionFrame();
    void Compile_Reply() override;
    platform::Boolean intReturnQuestionnaire(int intReturnType);

    int intQuestionFrame() const { return intQuestionFrame_; }
    const QStringList& astrReply() const { return astrReply_; }
    const Answers& answers() const { return answers_; }
    // Every page's controls; pages not shown yet are built first.
    const PageControls& controls();

    QList<QGroupBox*> fraQuestions;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdExit;
    platform::mail::MAPISession MAPISession1;
    platform::mail::MAPIMessages MAPIMessages1;

  protected:
    void keyPressEvent(QKeyEvent* event) override;  // Escape does not close the questionnaire

  private:
    void cmdPrevious_Click();
    void cmdExit_Click();

    // WizardView
    void setPageVisible(int page, bool visible) override;
    void setNextEnabled(bool enabled) override;
    void setPreviousEnabled(bool enabled) override;

    // ReplySource
    QString text(const QString& textBox) const override;
    QString answer(Answer variable) const override;
    bool ticked(const QString& checkBox, int index) const override;
    QString caption(const QString& control, int index) const override;

    QStringList rankTexts() const;
    // Pages are laid out when first needed, so the window opens as fast as one page.
    void ensurePage(int page);
    void ensureAllPages();
    void connectSendButtons();

    PageControls controls_;
    PageHandlers handlers_;
    QList<bool> built_;
    Answers answers_;
    QStringList astrReply_;
    int intQuestionFrame_ = 0;
};

}  // namespace survey32
