#pragma once
// The print and fax dialog: names the current printer, lets the user pick another through the
// printer set-up dialog, and remembers whether the user left it with "Ok". It opens at once and
// names the printer when the print server answers; while its flow waits on the server it shows
// that wait, modal, and its "Cancel" ends the wait.
#include <QDialog>
#include <functional>
#include <optional>

#include "platform/comdlg/common_dialog.h"
#include "platform/printer/server_call.h"
#include "platform/runtime/boolean.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace survey32 {

class frmPrint : public QDialog, public platform::printer::ServerWaitView {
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

    // True until the print server has answered (or failed to within its deadline).
    bool asking() const { return asking_; }
    void waitBegins(std::function<void()> cancel) override;
    void waitEnds() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void askForPrinter();
    void showPrinter(const QString& name, const QString& state);
    void layOutState();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdSetup_Click();

    platform::Boolean accepted_ = platform::vbFalse;
    bool asking_ = false;
    std::function<void()> cancelWait_;  // set while a wait on the print server runs
    bool shownForWait_ = false;
    QString stateBeforeWait_;
    std::optional<platform::printer::ScopedServerWaitView> waitView_;
};

}  // namespace survey32
