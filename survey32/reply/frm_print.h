#pragma once
// The print and fax dialog: names the current printer, lets the user pick another through the
// printer set-up dialog, and remembers whether the user left it with "Ok".
#include <QDialog>

#include "platform/comdlg/common_dialog.h"
#include "platform/runtime/boolean.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace survey32 {

class frmPrint : public QDialog {
    Q_OBJECT
  public:
    explicit frmPrint(QWidget* parent = nullptr);

    platform::Boolean Accepted() const { return accepted_; }
    void setAccepted(platform::Boolean accepted) { accepted_ = accepted; }

    QLabel* Label1;
    QLabel* lblPrinter;
    QLabel* lblPrinterState;  // the print server's word on that printer: ready, paused ...
    QLabel* Label2;
    QCheckBox* chkToFile;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdSetup;
    platform::comdlg::CommonDialog CD1;

    void reject() override;  // Escape: as "Cancel"

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showPrinter();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdSetup_Click();

    platform::Boolean accepted_ = platform::vbFalse;
};

}  // namespace survey32
