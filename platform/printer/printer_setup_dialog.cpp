/*
 * Builds the dialog from one listing of the print server's queues. Each queue becomes a combo
 * entry whose item data is its state text, and the default queue is selected. A last entry stands
 * for the PDF file in Documents. Changing the selection shows the stored text in the status label.
 * On OK, only a queue entry writes its name into the QPrinter given; the PDF entry leaves that
 * printer as it was.
 */
#include "platform/printer/printer_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QVBoxLayout>

#include "platform/printer/print_system.h"

namespace platform::printer {

PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, QWidget* owner)
    : QDialog(owner), printer_(printer), printers_(new QComboBox(this)), state_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Print Setup"));
    setObjectName(QStringLiteral("PrinterSetupDialog"));
    printers_->setObjectName(QStringLiteral("Printer"));
    state_->setObjectName(QStringLiteral("PrinterState"));
    state_->setWordWrap(true);

    // Blocks within one print-server deadline; the PDF entry is added after the queues whatever
    // the outcome.
    const QueueList list = awaitQueues(CallBound(printServerTimeout()));
    for (const PrintQueue& queue : list.queues) {
        printers_->addItem(queue.name, queue.stateText());
        if (queue.isDefault) {
            printers_->setCurrentIndex(printers_->count() - 1);
        }
    }
    // When the server did not answer, the PDF entry's status carries the list's reason, so the
    // user sees why.
    const QString pdfState = list.outcome == QueueList::Outcome::Listed
                                 ? QStringLiteral("Saves a PDF file in Documents")
                                 : list.reason;
    printers_->addItem(QStringLiteral("PDF file in Documents"), pdfState);
    connect(printers_, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::showState);
    // Called directly because the signal was connected after the default was selected.
    showState(printers_->currentIndex());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    auto* label = new QLabel(QStringLiteral("&Printer:"), this);
    label->setBuddy(printers_);
    form->addRow(label, printers_);
    form->addRow(QStringLiteral("Status:"), state_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void PrinterSetupDialog::showState(int index) {
    state_->setText(printers_->itemData(index).toString());
}

void PrinterSetupDialog::accept() {
    // The last entry is the PDF file, which the printer already names.
    if (printers_->currentIndex() < printers_->count() - 1) {
        // choiceMade later reads this name as the chosen queue.
        printer_.setPrinterName(printers_->currentText());
    }
    QDialog::accept();
}

}  // namespace platform::printer
