#include "survey32/reply/frm_print.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "platform/printer/printer.h"
#include "platform/runtime/error.h"
#include "platform/ui/twips.h"
#include "survey32/maker.h"
#include "survey32/ui_font.h"

namespace survey32 {

using platform::ui::setGeometryTwips;

frmPrint::frmPrint(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      Label1(new QLabel(QStringLiteral("Printer :"), this)),
      lblPrinter(new QLabel(this)),
      lblPrinterState(new QLabel(this)),
      Label2(new QLabel(this)),
      chkToFile(new QCheckBox(QStringLiteral("Print to file"), this)),
      cmdOK(new QPushButton(QStringLiteral("Ok"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      cmdSetup(new QPushButton(QStringLiteral("&Setup"), this)),
      CD1(this) {
    setFixedSize(platform::ui::twipsToPixelsX(5985), platform::ui::twipsToPixelsY(1995));
    Label1->setObjectName(QStringLiteral("Label1"));
    lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
    lblPrinterState->setObjectName(QStringLiteral("lblPrinterState"));
    Label2->setObjectName(QStringLiteral("Label2"));
    chkToFile->setObjectName(QStringLiteral("chkToFile"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSetup->setObjectName(QStringLiteral("cmdSetup"));

    setGeometryTwips(Label1, 120, 120, 735, 255);
    // The printer's name on one line and the server's word on its state under it.
    setGeometryTwips(lblPrinter, 900, 120, 3375, 255);
    lblPrinter->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The state may be a server's long reason: it wraps over the room left of the buttons.
    setGeometryTwips(lblPrinterState, 900, 375, 3540, 255);
    lblPrinterState->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPrinterState->setWordWrap(true);
    Label2->setFont(dialogFont(12, true));
    Label2->setWordWrap(true);
    Label2->setText(
        QStringLiteral("Select your Fax printer if you wish to Fax this Questionnaire.        "
                       "FAX No : ") +
        maker::faxNumber());
    // Below the printer line down to the foot: the face that stands in for the classic one is
    // wider, and the "Print to file" box under it is hidden in both flows.
    setGeometryTwips(Label2, 120, 660, 4095, 1275);
    setGeometryTwips(chkToFile, 120, 1560, 1815, 255);
    setGeometryTwips(cmdOK, 4560, 120, 1215, 375);
    setGeometryTwips(cmdCancel, 4560, 600, 1215, 375);
    setGeometryTwips(cmdSetup, 4560, 1080, 1215, 375);
    cmdOK->setDefault(true);
    // Read from the top: the buttons on the right, then the box at the foot.
    QWidget::setTabOrder(cmdSetup, chkToFile);

    connect(cmdOK, &QPushButton::clicked, this, &frmPrint::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrint::cmdCancel_Click);
    connect(cmdSetup, &QPushButton::clicked, this, &frmPrint::cmdSetup_Click);

    // Load: name the current printer, as soon as the print server says which it is.
    waitView_.emplace(*this);
    askForPrinter();
}

namespace {
const QString kAsking = QStringLiteral("Asking the print server\u2026");
}

void frmPrint::askForPrinter() {
    auto& printer = platform::printer::currentPrinter();
    asking_ = true;
    showPrinter(printer.knownDeviceName(), kAsking);
    printer.askServer(this, [this] {
        asking_ = false;
        const auto& answered = platform::printer::currentPrinter();
        showPrinter(answered.knownDeviceName(), answered.DeviceState());
    });
}

void frmPrint::showPrinter(const QString& name, const QString& state) {
    lblPrinter->setText(name);
    lblPrinter->setToolTip(name);
    lblPrinterState->setText(state);
    lblPrinterState->setToolTip(state);
    layOutState();
}

void frmPrint::layOutState() {
    // The state takes the lines its text needs; the fax note moves down under it and the
    // dialog grows only when both would not fit its designed height.
    const QRect area = lblPrinterState->geometry();
    const int needed = std::max(lblPrinterState->heightForWidth(area.width()),
                                platform::ui::twipsToPixelsY(255));
    lblPrinterState->resize(area.width(), needed);
    const int noteTop =
        std::max(platform::ui::twipsToPixelsY(660), area.top() + needed + platform::ui::twipsToPixelsY(45));
    Label2->move(Label2->x(), noteTop);
    const int bottom = Label2->isVisibleTo(this) ? Label2->geometry().bottom()
                                                 : area.top() + needed;
    setFixedHeight(std::max(platform::ui::twipsToPixelsY(1995),
                            bottom + platform::ui::twipsToPixelsY(60)));
}

void frmPrint::showEvent(QShowEvent* event) {
    layOutState();  // the flow has shown or hidden the fax note by now
    QDialog::showEvent(event);
}

void frmPrint::waitBegins(std::function<void()> cancel) {
    cancelWait_ = std::move(cancel);
    stateBeforeWait_ = lblPrinterState->text();
    showPrinter(lblPrinter->text(), kAsking);
    cmdOK->setEnabled(false);
    cmdSetup->setEnabled(false);
    // After "Ok" the dialog is hidden while its flow prints; it shows the wait again, modal,
    // so that nothing else starts meanwhile.
    if (!isVisible()) {
        shownForWait_ = true;
        setWindowModality(Qt::ApplicationModal);
        show();
    }
}

void frmPrint::waitEnds() {
    cancelWait_ = nullptr;
    cmdOK->setEnabled(true);
    cmdSetup->setEnabled(true);
    showPrinter(lblPrinter->text(), stateBeforeWait_);
    if (shownForWait_) {
        shownForWait_ = false;
        hide();
    }
}

void frmPrint::cmdOK_Click() {
    accepted_ = platform::vbTrue;
    hide();
}

void frmPrint::cmdCancel_Click() {
    if (cancelWait_) {
        cancelWait_();  // ends the wait; what the flow was doing decides what follows
        return;
    }
    accepted_ = platform::vbFalse;
    hide();
}

void frmPrint::reject() {
    cmdCancel_Click();
}

void frmPrint::closeEvent(QCloseEvent* event) {
    // The close box hides the dialog as "Cancel" does; it stays loaded for its flow.
    if (event->spontaneous() && cancelWait_) {
        event->ignore();
        cancelWait_();
        return;
    }
    if (event->spontaneous()) {
        accepted_ = platform::vbFalse;
        event->ignore();
        hide();
        return;
    }
    QDialog::closeEvent(event);
}

void frmPrint::cmdSetup_Click() {
    // Each step on its own: a cancel or a failure of one changes nothing and says nothing.
    CD1.CancelError = true;
    CD1.Flags = platform::comdlg::cdlPDPrintSetup;
    CD1.PrinterDefault = true;
    try {
        CD1.setAction(5);
    } catch (const platform::RuntimeError&) {
    }
    askForPrinter();
}

}  // namespace survey32
