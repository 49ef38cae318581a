#include "survey32/reply/frm_print.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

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
    setGeometryTwips(lblPrinterState, 900, 375, 3375, 255);
    lblPrinterState->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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

    // Load: name the current printer.
    showPrinter();
}

void frmPrint::showPrinter() {
    auto& printer = platform::printer::currentPrinter();
    const QString name = printer.DeviceName();
    lblPrinter->setText(name);
    lblPrinter->setToolTip(name);
    lblPrinterState->setText(lblPrinterState->fontMetrics().elidedText(
        printer.DeviceState(), Qt::ElideRight, lblPrinterState->width()));
    lblPrinterState->setToolTip(printer.DeviceState());
}

void frmPrint::cmdOK_Click() {
    accepted_ = platform::vbTrue;
    hide();
}

void frmPrint::cmdCancel_Click() {
    accepted_ = platform::vbFalse;
    hide();
}

void frmPrint::reject() {
    cmdCancel_Click();
}

void frmPrint::closeEvent(QCloseEvent* event) {
    // The close box hides the dialog as "Cancel" does; it stays loaded for its flow.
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
    showPrinter();
}

}  // namespace survey32
