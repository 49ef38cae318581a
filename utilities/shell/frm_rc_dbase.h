#pragma once
#include <memory>
// "Repair/Compact Database", the one main window of Utilities: the hint panel, five command
// buttons, the status line and the Database menu. Each command forwards to its operation.
#include <QMainWindow>

#include "utilities/maintenance/operation_view.h"

class QAction;
class QLabel;
class QFrame;
class QPushButton;

namespace platform::comdlg {
class CommonDialog;
}

namespace utilities {

class HintPanel;

class frmRCDbase : public QMainWindow, private OperationView {
    Q_OBJECT
  public:
    explicit frmRCDbase(QWidget* parent = nullptr);
    ~frmRCDbase() override;

    // Public operations.
    void Backup_Db();
    void Compress_Db();
    void Connect_To_Db();
    void Repair_Db();
    void Restore_Db();
    void Set_Environment();

    // Runs when the window loads: centre it, then find the database.
    void Form_Load();

    // The status line: the current database path unless an operation shows its progress.
    void setStatus(const QString& text) override;
    QString status() const;

    HintPanel* txtOption;
    QPushButton* cmdBackup;
    QPushButton* cmdRestore;
    QPushButton* cmdCompress;
    QPushButton* cmdRepair;
    QPushButton* cmdExit;
    QFrame* SSPanel1;
    QLabel* lblStatus;
    QAction* mnuBackupDatabase;
    QAction* mnuRestoreDatabase;
    QAction* mnuRepairDatabase;
    QAction* mnuCompactDatabase;
    QAction* mnuConnectDatabase;
    QAction* mnuExit;
    std::unique_ptr<platform::comdlg::CommonDialog> cmdFindFile;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setBusy(bool busy) override;
    void repaintNow() override;
    void buildControls();
    void buildMenu();
    void showHintFor(QObject* part);
    // The exit question; true when the user confirmed.
    bool confirmExit();
    void exitProgram();

    bool exiting_ = false;
};

}  // namespace utilities
