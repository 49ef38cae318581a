/*
 * Builds the questionnaire dialog: one hidden frame per page laid out in twips, with Previous,
 * Next and Exit below them. A page's controls are made only when it is first shown, or all at once
 * when every control is needed, as for compiling the reply. The navigation routines drive the
 * window through its WizardView side, and the reply compiler reads texts, answers, ticks and
 * captions through its ReplySource side, where a name no page has raises a subscript error.
 */
#include "survey32/questionnaire/frm_questionnaire.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/runtime/end_program.h"
#include "platform/runtime/error.h"
#include "platform/ui/single_instance.h"
#include "platform/ui/twips.h"
#include "survey32/messages.h"
#include "survey32/questionnaire/page_data.h"
#include "survey32/questionnaire/rank_checks.h"
#include "survey32/questionnaire/send_commands.h"
#include "survey32/reply/compile_reply.h"

namespace survey32 {

using platform::ui::setGeometryTwips;

frmQuestionnaire::frmQuestionnaire(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      cmdPrevious(new QPushButton(QStringLiteral("P&revious"), this)),
      cmdNext(new QPushButton(QStringLiteral("&Next"), this)),
      cmdExit(new QPushButton(QStringLiteral("E&xit"), this)) {
    // Load: a second copy of the program ends here, silently.
    if (!platform::ui::claimSingleInstance(QStringLiteral("survey32"))) {
        platform::EndProgram(0);
    }
    setWindowTitle(kWindowCaption);
    setObjectName(QStringLiteral("frmQuestionnaire"));
    // Window 8010 x 5550 twips: frames fill 5055 of that height, and the buttons start at 5160 and
    // are 325 tall, ending at 5485.
    setFixedSize(platform::ui::twipsToPixelsX(8010), platform::ui::twipsToPixelsY(5550));

    // Handler 0 stores option answers; handler 1 hands the nine current rank texts and the index
    // to txtQuestion23_Change. Both exist before StartQuestionnaire fills page 0 with them.
    handlers_ = {[this](const QString& group, int index) { answers_.optionClicked(group, index); },
                 [this](const QString&, int index) { txtQuestion23_Change(rankTexts(), index); }};
    for (const PageData& page : questionnairePages()) {
        QGroupBox* frame = newPageFrame(page.caption, this);
        // The list size before appending is this page's index, giving fraQuestions(0),
        // fraQuestions(1) and so on.
        frame->setObjectName(QStringLiteral("fraQuestions(%1)").arg(fraQuestions.size()));
        setGeometryTwips(frame, 60, 0, 7875, 5055);
        frame->setVisible(false);
        fraQuestions << frame;
        built_ << false;
    }

    for (auto [button, left] : {std::pair{cmdPrevious, 3960}, {cmdNext, 5280}, {cmdExit, 6600}}) {
        setGeometryTwips(button, left, 5160, 1215, 325);
        // No button becomes the default, so Enter typed in a page's control does not press one of
        // them.
        button->setAutoDefault(false);
    }
    cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    connect(cmdNext, &QPushButton::clicked, this, [this] { ShowNextQuestionFrame(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    // Runs last because showing page 0 builds it with the frames and handlers set up above.
    StartQuestionnaire(intQuestionFrame_, *this);
}

void frmQuestionnaire::ensurePage(int page) {
    // Out-of-range pages and pages already built are ignored, so callers may ask any number of
    // times.
    if (page < 0 || page >= fraQuestions.size() || built_[page]) {
        return;
    }
    built_[page] = true;
    fillPage(fraQuestions[page], questionnairePages()[page], controls_, handlers_);
    // The send buttons exist only once page 11 is filled, so they are connected here, once.
    if (page == kSendPage) {
        connectSendButtons();
    }
}

void frmQuestionnaire::ensureAllPages() {
    for (int page = 0; page < fraQuestions.size(); ++page) {
        ensurePage(page);
    }
}

void frmQuestionnaire::connectSendButtons() {
    const std::pair<const char*, int> sendButtons[] = {
        {"cmdPrint", kReturnPrint}, {"cmdFax", kReturnFax}, {"cmdEMail", kReturnEMail}};
    for (const auto& [name, type] : sendButtons) {
        connect(controls_.buttons.value(QString::fromLatin1(name)), &QPushButton::clicked, this,
                [this, type = type] { intReturnQuestionnaire(type); });
    }
}

const PageControls& frmQuestionnaire::controls() {
    ensureAllPages();
    return controls_;
}

void frmQuestionnaire::ShowNextQuestionFrame() {
    survey32::ShowNextQuestionFrame(intQuestionFrame_, *this);
}

void frmQuestionnaire::cmdPrevious_Click() {
    ShowPreviousQuestionFrame(intQuestionFrame_, *this);
}

void frmQuestionnaire::cmdExit_Click() {
    platform::EndProgram(0);
}

void frmQuestionnaire::keyPressEvent(QKeyEvent* event) {
    // Escape is ignored so QDialog does not reject and close the window; every other key gets the
    // default handling.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmQuestionnaire::Compile_Reply() {
    // Pages never shown have no controls yet, and the reply reads them all.
    ensureAllPages();
    survey32::Compile_Reply(*this, astrReply_);
}

platform::Boolean frmQuestionnaire::intReturnQuestionnaire(int intReturnType) {
    // Sends astrReply_ as compiled the last time Next left the details page, through the window's
    // two mail controls.
    return survey32::intReturnQuestionnaire(intReturnType, astrReply_,
                                            {MAPISession1, MAPIMessages1}, this);
}

void frmQuestionnaire::setPageVisible(int page, bool visible) {
    QGroupBox* frame = fraQuestions.value(page);
    // QList::value gives null for an index out of range, which is ignored.
    if (frame == nullptr) {
        return;
    }
    if (visible) {
        ensurePage(page);
    }
    frame->setVisible(visible);
    if (visible) {
        // Keyboard users start on the page's first control.
        // A page laid out late sits at the end of the window's focus chain, not after its frame.
        for (QWidget* w = frame->nextInFocusChain(); w != frame; w = w->nextInFocusChain()) {
            // Stops at the first control inside this frame that takes Tab focus and is visible
            // within it; the walk ends if the chain comes back to the frame.
            if (frame->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) != 0 &&
                w->isVisibleTo(frame)) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
}

void frmQuestionnaire::setNextEnabled(bool enabled) {
    cmdNext->setEnabled(enabled);
}
void frmQuestionnaire::setPreviousEnabled(bool enabled) {
    cmdPrevious->setEnabled(enabled);
}

namespace {

// The control under a name the reply asked for; a name no page has is an error, not an empty
// answer.
template <typename Control>
Control* known(Control* control) {
    if (control == nullptr) {
        platform::raiseError(platform::err::SubscriptOutOfRange);
    }
    return control;
}

QCheckBox* checkBoxOf(const PageControls& controls, const QString& name, int index) {
    // A negative index finds a lone check box by name; 0 or more picks that element of a check-box
    // array. A missing name or index gives null.
    return known(index < 0 ? controls.checkBoxes.value(name)
                           : controls.checkArrays.value(name).value(index));
}

}  // namespace

QString frmQuestionnaire::text(const QString& textBox) const {
    return textOf(known(controls_.textBoxes.value(textBox)));
}

QString frmQuestionnaire::answer(Answer variable) const {
    const QString name = variableName(variable);
    // Only variables that some option group stores are allowed; one whose group was never clicked
    // still returns an empty string.
    if (!Answers::isVariable(name)) {
        platform::raiseError(platform::err::SubscriptOutOfRange);
    }
    return answers_.value(name);
}

bool frmQuestionnaire::ticked(const QString& checkBox, int index) const {
    // A partly checked box counts as ticked.
    return checkBoxOf(controls_, checkBox, index)->checkState() != Qt::Unchecked;
}

QString frmQuestionnaire::caption(const QString& control, int index) const {
    if (index >= 0) {
        // Check-box captions turn "&&" back into "&", so "R&&B" reads "R&B"; label text is
        // returned as it stands.
        return checkBoxOf(controls_, control, index)
            ->text()
            .replace(QStringLiteral("&&"), QStringLiteral("&"));
    }
    return known(controls_.labels.value(control))->text();
}

QStringList frmQuestionnaire::rankTexts() const {
    QStringList texts;
    // k runs from 0 to 8, the nine boxes txtQuestion23(0) to txtQuestion23(8), each of which must
    // exist.
    for (int k = 0; k <= 8; ++k) {
        texts << text(QStringLiteral("txtQuestion23(%1)").arg(k));
    }
    return texts;
}

}  // namespace survey32
