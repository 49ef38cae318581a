#pragma once
// The printer set-up dialog: picks the printer that printing then uses, from the print
// server's queues as they are now (with each one's state) or the PDF file in Documents.
// It only chooses; nothing is printed from it, so its button says "OK", not "Print".
#include <QDialog>

class QComboBox;
class QLabel;
class QPrinter;

namespace platform::printer {

class PrinterSetupDialog : public QDialog {
    Q_OBJECT
  public:
    PrinterSetupDialog(QPrinter& printer, QWidget* owner);
    void accept() override;

  private:
    void showState(int index);

    QPrinter& printer_;
    QComboBox* printers_;
    QLabel* state_;
};

}  // namespace platform::printer
